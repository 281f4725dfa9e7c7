// Another program, started from a shell's command line. It never outlives the test.
#pragma once

#include <sys/types.h>

#include <string>

namespace qova {

class Process {
public:
    // The program gets no input. A descriptor `to_pass_on` is handed over to it as stepping_descriptor.
    explicit Process(const std::string& command, int to_pass_on = -1);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t id() const { return id_; }
    void signal(int number) const;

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
