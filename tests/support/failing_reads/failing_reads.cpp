// Makes every read of one file fail from a given byte on, with EIO, as a disk that cannot read a sector does.
// It sits between the program and the C library's streams, through which the program reads every file:
// preloaded into a program that the test starts, with QOVA_FAILING_READ=OFFSET:PATH in its environment, or
// linked into a test that calls qova_fail_reads.
//
// The program sees what a real fault shows it: a short count, or EOF from getc, with the stream's error flag
// and errno set. Bytes before the offset read as usual. Other files are not touched.
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int most_streams = 64;

struct Fault {
    char path[4096] = {};
    off_t from = 0;
    bool armed = false;
    FILE* failing_streams[most_streams] = {};  // open on the file
};

Fault fault;

template <class Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool is_failing_file(FILE* stream) {
    struct stat target;
    struct stat opened;
    return fault.armed && stat(fault.path, &target) == 0 && fstat(fileno(stream), &opened) == 0 &&
           target.st_dev == opened.st_dev && target.st_ino == opened.st_ino;
}

FILE** slot_of(FILE* stream) {
    FILE** const end = std::end(fault.failing_streams);
    FILE** const slot = std::find(std::begin(fault.failing_streams), end, stream);
    return slot == end ? nullptr : slot;
}

FILE* watch(FILE* stream) {
    if (!stream || !is_failing_file(stream)) return stream;
    if (FILE** free_slot = slot_of(nullptr)) *free_slot = stream;
    return stream;
}

bool fails(FILE* stream) {
    return stream && slot_of(stream);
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
    if (!fails(stream) || room_before_fault(stream) > 0) return next(stream);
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
    return watch(next(path, mode));
}

FILE* fopen64(const char* path, const char* mode) {
    static const auto next = real<FILE* (*)(const char*, const char*)>("fopen64");
    return watch(next(path, mode));
}

int fclose(FILE* stream) {
    static const auto next = real<int (*)(FILE*)>("fclose");
    if (FILE** slot = fails(stream) ? slot_of(stream) : nullptr) *slot = nullptr;
    return next(stream);
}

size_t fread(void* buffer, size_t size, size_t count, FILE* stream) {
    static const auto next = real<size_t (*)(void*, size_t, size_t, FILE*)>("fread");
    if (!fails(stream) || size == 0) return next(buffer, size, count, stream);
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
    if (!fails(stream)) return next(line, size, stream);
    int length = 0;
    while (length + 1 < size) {
        const int byte = fgetc(stream);
        if (byte == EOF) break;
        line[length++] = static_cast<char>(byte);
        if (byte == '\n') break;
    }
    if (length == 0 || std::ferror(stream)) return nullptr;
    line[length] = '\0';
    return line;
}

}  // extern "C"
