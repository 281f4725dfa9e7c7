// Makes every read of one file fail from a given byte on, with EIO, as a disk that cannot read a sector does.
// It sits between the program and the C library: preloaded into a program that the test starts, with
// QOVA_FAILING_READ=OFFSET:PATH in its environment, or linked into a test that calls qova_fail_reads.
//
// The program sees what a real fault shows it: a short count with the stream's error flag and errno set, or
// EOF from getc, or -1 from read. Bytes before the offset read as usual. Other files are not touched.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int most_descriptors = 1024;
constexpr int most_streams = 64;

struct Fault {
    char path[4096] = {};
    off_t from = 0;
    bool armed = false;
    bool descriptor_fails[most_descriptors] = {};
    FILE* failing_streams[most_streams] = {};
};

Fault fault;

template <class Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool is_failing_file(int descriptor) {
    struct stat target;
    struct stat opened;
    return fault.armed && descriptor >= 0 && stat(fault.path, &target) == 0 &&
           fstat(descriptor, &opened) == 0 && target.st_dev == opened.st_dev &&
           target.st_ino == opened.st_ino;
}

void watch_descriptor(int descriptor) {
    if (descriptor >= 0 && descriptor < most_descriptors)
        fault.descriptor_fails[descriptor] = is_failing_file(descriptor);
}

bool descriptor_fails(int descriptor) {
    return descriptor >= 0 && descriptor < most_descriptors && fault.descriptor_fails[descriptor];
}

FILE* watch_stream(FILE* stream) {
    if (!stream) return stream;
    watch_descriptor(fileno(stream));
    for (FILE*& slot : fault.failing_streams) {
        if (slot == stream) slot = nullptr;
    }
    if (!descriptor_fails(fileno(stream))) return stream;
    for (FILE*& slot : fault.failing_streams) {
        if (!slot) {
            slot = stream;
            break;
        }
    }
    return stream;
}

bool stream_fails(FILE* stream) {
    for (FILE* slot : fault.failing_streams) {
        if (slot && slot == stream) return true;
    }
    return false;
}

void forget_stream(FILE* stream) {
    for (FILE*& slot : fault.failing_streams) {
        if (slot == stream) slot = nullptr;
    }
    const int descriptor = fileno(stream);
    if (descriptor >= 0 && descriptor < most_descriptors) fault.descriptor_fails[descriptor] = false;
}

// How many bytes a stream may still give before its fault.
size_t room_before_fault(FILE* stream) {
    const off_t position = ftello(stream);
    return position < 0 || position >= fault.from ? 0 : static_cast<size_t>(fault.from - position);
}

void fail(FILE* stream) {
    stream->_flags |= _IO_ERR_SEEN;
    errno = EIO;
}

void arm(const char* path, off_t from) {
    std::snprintf(fault.path, sizeof fault.path, "%s", path);
    fault.from = from;
    fault.armed = true;
}

[[gnu::constructor]] void arm_from_environment() {
    const char* setting = std::getenv("QOVA_FAILING_READ");
    if (!setting) return;
    char* path = nullptr;
    const long long from = std::strtoll(setting, &path, 10);
    if (*path == ':') arm(path + 1, static_cast<off_t>(from));
}

int fail_getc(FILE* stream, int (*next)(FILE*)) {
    if (!stream_fails(stream) || room_before_fault(stream) > 0) return next(stream);
    fail(stream);
    return EOF;
}

}  // namespace

extern "C" {

void qova_fail_reads(const char* path, long long from) {
    arm(path, static_cast<off_t>(from));
}

void qova_fail_no_reads() {
    fault = Fault{};
}

FILE* fopen(const char* path, const char* mode) {
    static const auto next = real<FILE* (*)(const char*, const char*)>("fopen");
    return watch_stream(next(path, mode));
}

FILE* fopen64(const char* path, const char* mode) {
    static const auto next = real<FILE* (*)(const char*, const char*)>("fopen64");
    return watch_stream(next(path, mode));
}

int fclose(FILE* stream) {
    static const auto next = real<int (*)(FILE*)>("fclose");
    if (stream) forget_stream(stream);
    return next(stream);
}

int open(const char* path, int flags, ...) {
    static const auto next = real<int (*)(const char*, int, ...)>("open");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = flags & (O_CREAT | O_TMPFILE) ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    const int descriptor = next(path, flags, mode);
    watch_descriptor(descriptor);
    return descriptor;
}

int open64(const char* path, int flags, ...) {
    static const auto next = real<int (*)(const char*, int, ...)>("open64");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = flags & (O_CREAT | O_TMPFILE) ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    const int descriptor = next(path, flags, mode);
    watch_descriptor(descriptor);
    return descriptor;
}

int close(int descriptor) {
    static const auto next = real<int (*)(int)>("close");
    if (descriptor >= 0 && descriptor < most_descriptors) fault.descriptor_fails[descriptor] = false;
    return next(descriptor);
}

ssize_t read(int descriptor, void* buffer, size_t count) {
    static const auto next = real<ssize_t (*)(int, void*, size_t)>("read");
    if (!descriptor_fails(descriptor)) return next(descriptor, buffer, count);
    const off_t position = lseek(descriptor, 0, SEEK_CUR);
    if (position >= 0 && position < fault.from) {
        return next(descriptor, buffer, std::min(count, static_cast<size_t>(fault.from - position)));
    }
    errno = EIO;
    return -1;
}

size_t fread(void* buffer, size_t size, size_t count, FILE* stream) {
    static const auto next = real<size_t (*)(void*, size_t, size_t, FILE*)>("fread");
    if (!stream_fails(stream) || size == 0) return next(buffer, size, count, stream);
    const size_t room = room_before_fault(stream) / size;
    if (room >= count) return next(buffer, size, count, stream);
    const size_t got = room > 0 ? next(buffer, size, room, stream) : 0;
    fail(stream);
    return got;
}

int fgetc(FILE* stream) {
    static const auto next = real<int (*)(FILE*)>("fgetc");
    return fail_getc(stream, next);
}

int getc(FILE* stream) {
    static const auto next = real<int (*)(FILE*)>("getc");
    return fail_getc(stream, next);
}

int _IO_getc(FILE* stream) {
    static const auto next = real<int (*)(FILE*)>("_IO_getc");
    return fail_getc(stream, next);
}

char* fgets(char* line, int size, FILE* stream) {
    static const auto next = real<char* (*)(char*, int, FILE*)>("fgets");
    if (!stream_fails(stream)) return next(line, size, stream);
    int length = 0;
    while (length + 1 < size) {
        const int byte = fail_getc(stream, real<int (*)(FILE*)>("fgetc"));
        if (byte == EOF) break;
        line[length++] = static_cast<char>(byte);
        if (byte == '\n') break;
    }
    if (length == 0 || std::ferror(stream)) return nullptr;
    line[length] = '\0';
    return line;
}

}  // extern "C"
