/*
 * Builds the what() text in the base class first, while both strings are still whole, then moves
 * them into the members.
 */
#include "platform/android/JavaException.h"

namespace platform::android {

JavaException::JavaException(std::string javaClass, std::string message)
    : std::runtime_error(javaClass + ": " + message),
      javaClass_(std::move(javaClass)),
      message_(std::move(message)) {}

}  // namespace platform::android
