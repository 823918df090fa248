#pragma once

#include <ostream>

struct preshowpoint {};
struct prefixed {};
struct prescientific {};

/// Written to a text stream, these act as std::showpoint, std::fixed and std::scientific.
inline preshowpoint setshowpoint() { return {}; }
inline prefixed setfixed() { return {}; }
inline prescientific setscientific() { return {}; }

inline std::ostream& operator<<(std::ostream& out, preshowpoint) { return out << std::showpoint; }
inline std::ostream& operator<<(std::ostream& out, prefixed) { return out << std::fixed; }
inline std::ostream& operator<<(std::ostream& out, prescientific) { return out << std::scientific; }
