#pragma once

#include <string>
#include <string_view>

// Outside text in R's syntax. R evaluates the file that it reads, so no text may ever get out of its quotes or comment.
namespace varo::rwriter {

/// The text between two of the marks, with backslashes, that mark and line ends escaped.
std::string in_quotes(std::string_view text, char mark = '"');

/// The "name = " that starts a member of a list, with backticks where R needs them; nothing for an empty name.
std::string member_tag(std::string_view name);

/// Every line of the text as a whole comment line.
std::string comment_lines(std::string_view text);

}  // namespace varo::rwriter
