// Another program, started from a shell's command line. It never outlives the test.
#pragma once

#include <sys/types.h>

#include <string>

namespace qova {

class Process {
public:
    static constexpr int passed_descriptor = 3;

    // The program gets no input unless the command gives it some. A descriptor `to_pass_on` is handed over to
    // it as passed_descriptor.
    explicit Process(const std::string& command, int to_pass_on = -1);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t id() const { return id_; }
    void signal(int number) const;

    // Waits for the next line of its output, which is empty when it has ended.
    std::string read_line() const;

    // Asks it to end and waits for that, leaving its output unread.
    void stop();

    struct Outcome {
        int status;          // -1 when a signal has killed it
        std::string output;  // standard output and error together
    };

    // Waits for its end.
    Outcome finish();

private:
    pid_t id_ = 0;
    int output_ = -1;
};

}  // namespace qova
