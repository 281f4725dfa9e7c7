// A C stream that closes itself.
#pragma once

#include <cstdio>
#include <memory>

namespace qova {

struct StdioCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

using StdioFile = std::unique_ptr<std::FILE, StdioCloser>;

}  // namespace qova
