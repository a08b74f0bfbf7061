#pragma once
// Why an operation failed, in the one form every layer reports it: the
// class-qualified name of the operation that failed ("clXMLDocument::Decrypt"),
// which error reports and tests match on, and one sentence for a person that
// names the file or game and what is wrong with it.
//
// Operations that can fail answer success as their result and fill the
// clFailure their caller passes, when it passes one. Failures thrown during
// construction and loading (vlmFailure) carry the same record.

#include <string>

struct clFailure {
    // Empty when nothing failed as such, for example a file that is simply
    // not of the kind asked for.
    std::string operation;
    std::string message;

    // "message (operation)", or whichever of the two is given: the one way a
    // failure is shown as a line of text.
    std::string Text() const {
        if (operation.empty()) return message;
        if (message.empty()) return operation;
        return message + " (" + operation + ")";
    }

    // Fills `to`, when given, and answers false, so that a failing step reads
    // `return clFailure::Report(failure, "clChunk::ReadNumber", path + ": ...");`.
    static bool Report(clFailure* to, std::string operation, std::string message) {
        if (to) *to = {std::move(operation), std::move(message)};
        return false;
    }
};
