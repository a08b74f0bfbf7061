#pragma once
// A failure during construction or loading. It carries the class-qualified
// name of the operation that failed ("vlmGroup::Initialize"); the loading step
// that catches it releases what it made and answers false.

#include <stdexcept>
#include <string>

class vlmFailure : public std::runtime_error {
public:
    explicit vlmFailure(const std::string& operation) : std::runtime_error(operation) {}
    const char* Operation() const noexcept { return what(); }
};
