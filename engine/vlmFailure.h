#pragma once
// A failure during construction or loading. It carries the class-qualified
// name of the operation that failed ("vlmGroup::Initialize") and, when the
// thrower knows one, a sentence for a person; the loading step that catches
// it releases what it made and answers false, reporting the same clFailure.

#include "lib/clFailure.h"

#include <stdexcept>
#include <string>
#include <utility>

class vlmFailure : public std::runtime_error {
public:
    explicit vlmFailure(const std::string& operation) : vlmFailure(clFailure{operation, {}}) {}
    explicit vlmFailure(clFailure failure)
        : std::runtime_error(failure.Text()), failure_(std::move(failure)) {}

    const char* Operation() const noexcept { return failure_.operation.c_str(); }
    const clFailure& Failure() const noexcept { return failure_; }

private:
    clFailure failure_;
};
