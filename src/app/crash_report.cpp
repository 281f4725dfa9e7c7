// After a crash the heap and the streams may be ruined or locked, so the report allocates nothing and goes
// straight to the system for its input and output.
#include "app/crash_report.h"

#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

#include "base/bits.h"
#include "files/path.h"

namespace qova {
namespace {

using Address = std::uintptr_t;
using Line = std::array<char, 1024>;

struct CrashState {
    std::string map_file;
    Address load_address = 0;  // what the system added to the addresses in the map file
    volatile sig_atomic_t entered = 0;
    alignas(16) std::array<char, 0x20000> stack;  // the program's own may be what has run out
} crash;

// The map file

class LineReader {
public:
    explicit LineReader(const char* path) : descriptor_(open(path, O_RDONLY)) {}
    ~LineReader() { close(descriptor_); }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // An overlong line loses its tail.
    std::optional<std::string_view> next() {
        size_t length = 0;
        while (position_ < filled_ || refill()) {
            const char c = buffer_[position_++];
            if (c == '\n') return std::string_view(line_.data(), length);
            if (length < line_.size()) line_[length++] = c;
        }
        if (length == 0) return std::nullopt;
        return std::string_view(line_.data(), length);
    }

private:
    bool refill() {
        position_ = 0;
        filled_ = read(descriptor_, buffer_.data(), buffer_.size());
        return filled_ > 0;
    }

    int descriptor_;
    std::array<char, 4096> buffer_;
    ssize_t position_ = 0;
    ssize_t filled_ = 0;
    Line line_;
};

struct Symbol {
    Address address = 0;
    std::string_view name;
};

// A symbol's line has 16 blanks, its address and its name. A section's has a size in place of the name.
std::optional<Symbol> parse_symbol(std::string_view line) {
    constexpr std::string_view lead = "                0x";
    if (!line.starts_with(lead)) return std::nullopt;
    Symbol symbol;
    const char* line_end = line.data() + line.size();
    const auto [end, error] = std::from_chars(line.data() + lead.size(), line_end, symbol.address, 16);
    symbol.name = {end, line_end};
    symbol.name.remove_prefix(std::min(symbol.name.find_first_not_of(' '), symbol.name.size()));
    symbol.name = symbol.name.substr(0, symbol.name.find_first_of("(\r"));
    if (error != std::errc{} || symbol.name.empty() || symbol.name.starts_with("0x")) return std::nullopt;
    return symbol;
}

// The fault

constexpr int any_code = 0;

struct ExceptionName {
    int signal;
    int code;
    const char* name;
};

// The first row that fits counts.
constexpr ExceptionName exception_name_table[] = {
    {SIGSEGV, any_code, "ACCESS VIOLATION"},
    {SIGBUS, BUS_ADRALN, "DATATYPE MISALIGNMENT"},
    {SIGBUS, any_code, "IN PAGE ERROR"},
    {SIGTRAP, TRAP_TRACE, "SINGLE STEP"},
    {SIGTRAP, any_code, "BREAKPOINT"},
    {SIGFPE, FPE_FLTSUB, "ARRAY BOUNDS EXCEEDED"},
    {SIGFPE, FPE_FLTDIV, "FLOAT DIVIDE BY ZERO"},
    {SIGFPE, FPE_FLTRES, "FLOAT INEXACT RESULT"},
    {SIGFPE, FPE_FLTINV, "FLOAT INVALID OPERATION"},
    {SIGFPE, FPE_FLTOVF, "FLOAT OVERFLOW"},
    {SIGFPE, FPE_FLTUND, "FLOAT UNDERFLOW"},
    {SIGFPE, FPE_INTDIV, "INTEGER DIVIDE BY ZERO"},
    {SIGFPE, FPE_INTOVF, "INTEGER OVERFLOW"},
    {SIGILL, ILL_COPROC, "FLOAT STACK CHECK"},
    {SIGILL, ILL_PRVOPC, "PRIVILEGED INSTRUCTION"},
    {SIGILL, any_code, "ILLEGAL INSTRUCTION"},
    {SIGABRT, any_code, "NONCONTINUABLE EXCEPTION"},
};

const char* exception_name(const siginfo_t& info) {
    for (const auto& [signal, code, name] : exception_name_table) {
        if (signal == info.si_signo && (code == any_code || code == info.si_code)) return name;
    }
    return "UNKNOWN EXCEPTION";
}

struct FaultSite {
    Address instruction = 0;
    Address stack_pointer = 0;
    bool writing = false;
};

FaultSite fault_site([[maybe_unused]] const mcontext_t& registers) {
#if defined(__x86_64__)
    constexpr int page_fault_write_bit = 1;
    return {static_cast<Address>(registers.gregs[REG_RIP]), static_cast<Address>(registers.gregs[REG_RSP]),
            bit(registers.gregs[REG_ERR], page_fault_write_bit)};
#elif defined(__aarch64__)
    return {registers.pc, registers.sp};
#else
    return {};
#endif
}

// A fault this close to the stack pointer means that the stack could not grow.
bool is_beside_stack_pointer(Address address, const FaultSite& site) {
    constexpr Address largest_frame = 0x10000;
    return std::max(address, site.stack_pointer) - std::min(address, site.stack_pointer) < largest_frame;
}

template <class... Arguments>
void print(const char* format, Arguments... arguments) {
    std::array<char, 2 * sizeof(Line)> text;
    const size_t length = std::snprintf(text.data(), text.size(), format, arguments...);
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), std::min(length, text.size()));
}

void print_report(const siginfo_t& info, const FaultSite& site) {
    // A signal that another process sent names no address.
    const bool memory_fault = info.si_signo == SIGSEGV && info.si_code > 0;
    const auto data_address = reinterpret_cast<Address>(info.si_addr);
    const bool stack_overflow = memory_fault && is_beside_stack_pointer(data_address, site);

    print("\n-----------------------------------------------------\nException at EIP=%08zX%s: %s\n",
          site.instruction, map_symbol_lookup(crash.map_file.c_str(), site.instruction - crash.load_address),
          stack_overflow ? "STACK OVERFLOW" : exception_name(info));
    if (memory_fault && !stack_overflow) {
        print("While attempting to %s memory at %08zX\n", site.writing ? "write" : "read", data_address);
    }
}

// The signal's default action is back in place by now, and takes effect when this returns.
void exception_report_filter(int signal, siginfo_t* info, void* context) {
    if (!crash.entered) {
        crash.entered = 1;
        print_report(*info, fault_site(static_cast<ucontext_t*>(context)->uc_mcontext));
    }
    raise(signal);
}

// The first object that the loader lists is the program itself.
int note_load_address(dl_phdr_info* object, size_t, void*) {
    crash.load_address = object->dlpi_addr;
    return 1;
}

}  // namespace

std::string map_file_name(std::string_view program_path) {
    return std::string(osd_newname(program_path)) + ".map";
}

void install_crash_report(const std::string& map_file) {
    crash.map_file = map_file;
    dl_iterate_phdr(note_load_address, nullptr);

    const stack_t stack{.ss_sp = crash.stack.data(), .ss_size = crash.stack.size()};
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = exception_report_filter;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    for (const ExceptionName& exception : exception_name_table) sigaction(exception.signal, &action, nullptr);
}

const char* map_symbol_lookup(const char* map_file, Address address) {
    constexpr Address longest_function = 0x10000;
    static Line text;
    text[0] = '\0';

    Address best = 0;
    LineReader lines(map_file);
    while (const std::optional<std::string_view> line = lines.next()) {
        const std::optional<Symbol> symbol = parse_symbol(*line);
        if (!symbol || symbol->address > address || symbol->address <= best) continue;
        best = symbol->address;
        std::snprintf(text.data(), text.size(), " (%.*s+0x%04zx)", static_cast<int>(symbol->name.size()),
                      symbol->name.data(), address - best);
    }
    return address - best <= longest_function ? text.data() : "";
}

}  // namespace qova
