#pragma once

#include <string>

class adstring;
class prevariable;

/// An info list is an R list of the items written until it is closed. With writestamp its first item is the date.
void open_r_info_list(const char* name, bool writestamp);
void close_r_info_list();

/// A named vector is filled in the same way. Either needs at least one item.
void open_r_vector(const char* name);
void close_r_vector();

/// An item without a value is NA. The missing-value code does not apply to items.
void wrt_r_item(const char* name);
void wrt_r_item(const char* name, const prevariable& x);
void wrt_r_item(const char* name, double x);
void wrt_r_item(const char* name, int x);
void wrt_r_item(const char* name, bool x);

/// In an info list the text is an R string. In a named vector it is written as it stands, so R will evaluate it.
void wrt_r_item(const char* name, const char* text);
void wrt_r_item(const char* name, const adstring& text);

/// Any of these, named by a number.
template <class... Value>
void wrt_r_item(int name, Value&&... x) {
  wrt_r_item(std::to_string(name).c_str(), x...);
}
