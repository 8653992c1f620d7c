/*
 * Builds the base failure object around its message text.
 */
#include "platform/rtl/exception.h"

#include <utility>

// By value, then moved: a temporary's text is never copied.
Exception::Exception(std::string message) : message_(std::move(message)) {}
