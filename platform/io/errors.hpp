#pragma once

// The error kinds the system raises for contract violations and bad data. Each one
// derives from the closest standard exception and carries the English message the
// game and its framework show or log; the default messages are the runtime's own.

#include <stdexcept>
#include <string>

namespace platform {

// "Operation is not valid due to the current state of the object."
class InvalidOperationError : public std::logic_error {
public:
    InvalidOperationError() : std::logic_error("Operation is not valid due to the current state of the object.") {}
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

// Raised by an operation on an object that has been disposed; names the object's class.
class ObjectDisposedError : public InvalidOperationError {
public:
    explicit ObjectDisposedError(const std::string& objectName)
        : InvalidOperationError("Cannot access a disposed object.\nObject name: '" + objectName + "'."),
          _objectName(objectName) {}

    const std::string& ObjectName() const noexcept { return _objectName; }

private:
    std::string _objectName;
};

class NotSupportedError : public std::logic_error {
public:
    NotSupportedError() : std::logic_error("Specified method is not supported.") {}
    explicit NotSupportedError(const std::string& message) : std::logic_error(message) {}
};

class NotImplementedError : public std::logic_error {
public:
    NotImplementedError() : std::logic_error("The method or operation is not implemented.") {}
    explicit NotImplementedError(const std::string& message) : std::logic_error(message) {}
};

// Base of the argument errors; keeps the offending parameter's name when one is known.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError() : std::invalid_argument("Value does not fall within the expected range.") {}
    explicit ArgumentError(const std::string& message, std::string paramName = {})
        : std::invalid_argument(WithParam(message, paramName)), _paramName(std::move(paramName)) {}

    const std::string& ParamName() const noexcept { return _paramName; }

protected:
    static std::string WithParam(const std::string& message, const std::string& paramName) {
        return paramName.empty() ? message : message + "\nParameter name: " + paramName;
    }

private:
    std::string _paramName;
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const std::string& paramName = {}, const std::string& message = "Value cannot be null.")
        : ArgumentError(message, paramName) {}
};

class ArgumentOutOfRangeError : public ArgumentError {
public:
    explicit ArgumentOutOfRangeError(const std::string& paramName = {},
                                     const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentError(message, paramName) {}
};

class KeyNotFoundError : public std::out_of_range {
public:
    KeyNotFoundError() : std::out_of_range("The given key was not present in the dictionary.") {}
    explicit KeyNotFoundError(const std::string& message) : std::out_of_range(message) {}
};

class IndexOutOfRangeError : public std::out_of_range {
public:
    IndexOutOfRangeError() : std::out_of_range("Index was outside the bounds of the array.") {}
    explicit IndexOutOfRangeError(const std::string& message) : std::out_of_range(message) {}
};

// A member (a named item, a field) that is not there.
class MissingMemberError : public std::logic_error {
public:
    MissingMemberError() : std::logic_error("Attempted to access a missing member.") {}
    explicit MissingMemberError(const std::string& message) : std::logic_error(message) {}
};

class InvalidCastError : public std::logic_error {
public:
    InvalidCastError() : std::logic_error("Cannot cast from source type to destination type.") {}
    explicit InvalidCastError(const std::string& message) : std::logic_error(message) {}
};

class FormatError : public std::runtime_error {
public:
    FormatError() : std::runtime_error("Invalid format.") {}
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

class OverflowError : public std::overflow_error {
public:
    OverflowError() : std::overflow_error("Arithmetic operation resulted in an overflow.") {}
    explicit OverflowError(const std::string& message) : std::overflow_error(message) {}
};

class EndOfStreamError : public std::runtime_error {
public:
    EndOfStreamError() : std::runtime_error("Unable to read beyond the end of the stream.") {}
    explicit EndOfStreamError(const std::string& message) : std::runtime_error(message) {}
};

class NullReferenceError : public std::logic_error {
public:
    NullReferenceError() : std::logic_error("Object reference not set to an instance of an object.") {}
    explicit NullReferenceError(const std::string& message) : std::logic_error(message) {}
};

// Raised by the file system layer when an operation on a real or in-memory file fails.
class IOError : public std::runtime_error {
public:
    explicit IOError(const std::string& message) : std::runtime_error(message) {}
};

// A file or a stored asset that is not there.
class FileNotFoundError : public IOError {
public:
    explicit FileNotFoundError(const std::string& message) : IOError(message) {}
};

}  // namespace platform
