// Writing a file whole through a temporary file beside it, with the reason for a failure handed
// back to the caller rather than logged: for the callers that tell it in their own words.
#pragma once

#include <string>
#include <string_view>

// As platformReplaceFile (PATH.tmp written, then renamed over PATH); false on failure, with the
// reason (the system's words) in *why.
bool platformReplaceFileWhy(const std::string& path, std::string_view bytes, std::string* why);
