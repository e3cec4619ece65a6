#pragma once
// Text between the engine (UTF-8) and Java (UTF-16). JNI's own "UTF" calls use
// modified UTF-8, which differs for NUL and characters outside the BMP and
// aborts the VM on malformed input, so the bridge converts itself.
#include <string>
#include <string_view>

namespace eng::jni {

/// Malformed or overlong sequences and encoded surrogates become U+FFFD, one per byte.
std::u16string utf8_to_utf16(std::string_view text);
/// Unpaired surrogates become U+FFFD.
std::string utf16_to_utf8(std::u16string_view text);

}  // namespace eng::jni
