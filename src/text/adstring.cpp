/*
 * Implements a string whose copies point to one adstring_shape, which in turn points to the
 * character buffer. Changes of text replace the contents of that shape, not the pointer to it,
 * which is how the other copies come to see them. The text ends at its first NUL and may be
 * shorter than the buffer; index checks go by the buffer, while size, comparison and search go by
 * the text.
 */
#include "text/adstring.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>

#include "base/fatal.hpp"
#include "text/mem.hpp"

namespace {

void* zeroed_block(unsigned size) {
  void* const block = mem_calloc(size);
  if (!block) varo::fatal_without_hook("Error allocating memory for adstring\n");
  return block;
}

// The extra byte holds the final NUL. Code that fills a buffer without writing a NUL relies on the
// zeroes from mem_calloc.
char* new_buffer(unsigned positions) { return static_cast<char*>(zeroed_block(positions + 1)); }

constexpr const char* bad_index = "Index out of bounds in adstring::operator () (const int)\n";

std::string index_report(int i, unsigned sz) {
  return "Index value was " + std::to_string(i) + " The size of this adstring is " + std::to_string(sz) + "\n";
}

adstring formatted(const char* format, int width, int precision, double x) {
  // The first call only measures. The result then has exactly that many positions, and the second
  // call may use one byte more for its NUL.
  const int size = std::snprintf(nullptr, 0, format, width, precision, x);
  adstring result(1, size);
  std::snprintf(result, result.buff_size() + 1, format, width, precision, x);
  return result;
}

}  // namespace

adstring::adstring(int lb, int ub) {
  if (lb != 1) {
    varo::fatal_without_hook(
        " Error in adstring::adstring(int lb,int ub) : clist()\n At present minimum index for adstring must equal 1\n");
  }
  const unsigned positions = std::max(ub, 0);
  shape = new (zeroed_block(sizeof(adstring_shape))) adstring_shape{positions, new_buffer(positions)};
}

adstring::adstring(char c) : adstring(1, 1) { shape->text[0] = c; }

adstring::adstring(const char* text) : adstring(1, text ? static_cast<int>(std::strlen(text)) : 0) {
  // Null gave a buffer of 0 positions, so nothing is read from it here.
  std::copy_n(text, shape->sz, shape->text);
}

adstring::~adstring() {
  // Only the last string that shares the shape frees it. The text goes first, as its address is
  // stored in the shape.
  if (!alone()) return;
  mem_free(shape->text);
  mem_free(shape);
}

adstring& adstring::operator=(const adstring& source) {
  // For the string itself or one of its copies there is nothing to do. Otherwise the new buffer
  // fits the source's text, not its buffer: "abc" in 10 positions arrives in 3.
  if (shape != source.shape) realloc(source);
  return *this;
}

void adstring::realloc(const char* text) {
  // The text may lie in the present buffer, which therefore goes last.
  adstring replacement(text);
  // Swapping the contents keeps the shape's address, so all copies see the new text. The old
  // buffer passes to the replacement, whose destructor frees it.
  std::swap(*shape, *replacement.shape);
}

adstring& adstring::operator+=(const adstring& tail) {
  const unsigned own = size();
  const unsigned added = tail.size();
  // The tail is added in place only if the total stays below the buffer's positions: "abc" in 10
  // positions takes "de" in place (5 < 10), but in 5 positions the string is rebuilt.
  if (own + added >= shape->sz) return *this = *this + tail;
  // In s += s the source and target share the byte of the old NUL, hence memmove. The extra byte
  // is the tail's NUL.
  std::memmove(shape->text + own, tail.c_str(), added + 1);
  return *this;
}

unsigned adstring::size() const { return static_cast<unsigned>(std::strlen(shape->text)); }

unsigned char& adstring::at_or_stop(int i) const {
  if (!has_position(i)) varo::fatal_without_hook(bad_index, index_report(i, shape->sz));
  return bytes()[i - 1];
}

unsigned char& adstring::at_or_warn(int i) const {
  if (has_position(i)) return bytes()[i - 1];
  std::cerr << bad_index << index_report(i, shape->sz);
  // All bad accesses share this byte. Clearing it each time keeps a value written through an
  // earlier one from being read back.
  static unsigned char spare;
  return spare = 0;
}

adstring adstring::operator()(int i, int j) const {
  const auto stop = [this](const char* fault, int index) {
    varo::fatal_without_hook(fault, " in adstring::operator () (int,int)\n", index_report(index, shape->sz));
  };
  if (!has_position(i)) stop("First index out of bounds", i);
  if (!has_position(j)) stop("Second index out of bounds", j);
  if (j < i) stop("First index must be less than or equal to second index", i);

  // Positions 2 to 4 of "abcdef" give a size of 3 and copy the bytes at offsets 1 to 3, "bcd".
  adstring part(1, j - i + 1);
  std::copy(shape->text + i - 1, shape->text + j, part.shape->text);
  return part;
}

int adstring::pos(const adstring& pattern) const {
  const char* const found = std::strstr(c_str(), pattern.c_str());
  // "nan" in "banana" is found at offset 2, which makes 3. An empty pattern gives 1, but in an
  // empty text the match points at the NUL and gives 0.
  return found && *found ? static_cast<int>(found - c_str()) + 1 : 0;
}

bool adstring::operator==(const adstring& other) const { return std::strcmp(c_str(), other.c_str()) == 0; }

adstring operator+(const adstring& a, const adstring& b) { return (std::string(a.c_str()) + b.c_str()).c_str(); }
adstring operator+(const adstring& a, const char* b) { return a + adstring(b); }
adstring operator+(const adstring& a, const signed char* b) { return a + reinterpret_cast<const char*>(b); }
adstring operator+(const adstring& a, const unsigned char* b) { return a + reinterpret_cast<const char*>(b); }
adstring operator+(const char* a, const adstring& b) { return adstring(a) + b; }
adstring operator+(const unsigned char* a, const adstring& b) { return reinterpret_cast<const char*>(a) + b; }
// Characters need their own overloads, because a string also converts to a char pointer, to which
// a character could be added as an offset.
adstring operator+(const adstring& a, char b) { return a + chr(b); }
adstring operator+(const adstring& a, signed char b) { return a + chr(b); }
adstring operator+(const adstring& a, unsigned char b) { return a + chr(b); }
adstring operator+(char a, const adstring& b) { return chr(a) + b; }
adstring operator+(unsigned char a, const adstring& b) { return chr(a) + b; }

std::ostream& operator<<(std::ostream& out, const adstring& s) {
  for (const char* c = s; *c; ++c) out << *c;
  return out;
}

adstring itoa(int n, int base) {
  if (base < 2) varo::fatal_without_hook("Error in itoa -- base must be >= 2\n");
  std::string text;
  int rest = n;
  do {
    // The sign is dropped digit by digit, because the lowest int has no positive counterpart. For
    // -13 in base 2 the digits come as 1, 0, 1, 1; with the sign added and the order reversed,
    // that is "-1101".
    text += static_cast<char>('0' + std::abs(rest % base));
    rest /= base;
  } while (rest != 0);
  if (n < 0) text += '-';
  std::reverse(text.begin(), text.end());
  return text.c_str();
}

adstring str(double x, int width, int decimals) {
  const int sign = x < 0;
  // A width of 12 leaves 5 decimals, so 1234.5 becomes 1.23450e+03 after one space.
  if (decimals < 0) return formatted("%*.*e", std::max(width, 8) + sign, std::min(width - 7, 10), x);

  const int precision = std::min(decimals, 11);
  // Zero and non-finite values have no usable logarithm, so they take the given width.
  const int exponent = x != 0 && std::isfinite(x) ? static_cast<int>(std::log10(std::fabs(x))) : width;
  // 3.14159 with width 5 and 2 decimals gets a field of 5 + 2 = 7 places, three spaces and 3.14;
  // its negative gets 8.
  return formatted("%*.*f", std::max(width, exponent) + precision + sign, precision, x);
}
