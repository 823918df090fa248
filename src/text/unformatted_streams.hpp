#pragma once

#include <cstdint>
#include <fstream>

// Files of raw little-endian values with nothing between them. A long takes 4 bytes there.

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "values are copied to and from the files as they lie in memory");

/// Writes an unformatted file. Trouble shows in the stream's state only.
class uostream : public std::ofstream {
 public:
  uostream() = default;

  /// Creates or empties the file, whatever the two numbers are.
  explicit uostream(const char* name, int = 0, int = 0) { open(name); }

  /// Opens for output with the mode as well: std::ios::app appends, std::ios::in keeps the contents for seekp().
  void open(const char* name, int mode = std::ios::binary, int = 0) {
    std::ofstream::open(name, static_cast<std::ios::openmode>(mode));
  }

  uostream& operator<<(char x) { return put_as<char>(x); }
  uostream& operator<<(signed char x) { return put_as<std::int8_t>(x); }
  uostream& operator<<(unsigned char x) { return put_as<std::uint8_t>(x); }
  uostream& operator<<(short x) { return put_as<std::int16_t>(x); }
  uostream& operator<<(unsigned short x) { return put_as<std::uint16_t>(x); }
  uostream& operator<<(int x) { return put_as<std::int32_t>(x); }
  uostream& operator<<(float x) { return put_as<float>(x); }
  uostream& operator<<(double x) { return put_as<double>(x); }

  /// A value that does not fit in 4 bytes is not written and fails the stream.
  uostream& operator<<(long x) { return put_narrowed<std::int32_t>(x); }
  uostream& operator<<(unsigned long x) { return put_narrowed<std::uint32_t>(x); }

  /// Text is not written.
  uostream& operator<<(const char*) { return *this; }

  virtual void sss() {}

 private:
  template <class Stored>
  uostream& put_as(Stored x) {
    write(reinterpret_cast<const char*>(&x), sizeof x);
    return *this;
  }

  template <class Stored, class T>
  uostream& put_narrowed(T x) {
    const auto stored = static_cast<Stored>(x);
    if (stored == x) return put_as(stored);
    setstate(failbit);
    return *this;
  }
};

/// Reads an unformatted file. A read that fails shows in the stream's state and leaves its target unchanged.
class uistream : public std::ifstream {
 public:
  /// The two numbers are ignored.
  explicit uistream(const char* name, int = 0, int = 0) : std::ifstream(name, std::ios::binary) {}

  uistream& operator>>(char& x) { return get_as<char>(x); }
  uistream& operator>>(signed char& x) { return get_as<std::int8_t>(x); }
  uistream& operator>>(unsigned char& x) { return get_as<std::uint8_t>(x); }
  uistream& operator>>(short& x) { return get_as<std::int16_t>(x); }
  uistream& operator>>(unsigned short& x) { return get_as<std::uint16_t>(x); }
  uistream& operator>>(int& x) { return get_as<std::int32_t>(x); }
  uistream& operator>>(long& x) { return get_as<std::int32_t>(x); }
  uistream& operator>>(unsigned long& x) { return get_as<std::uint32_t>(x); }
  uistream& operator>>(float& x) { return get_as<float>(x); }
  uistream& operator>>(double& x) { return get_as<double>(x); }

  /// These do nothing: the stream stays with the file that it was made for.
  void open(const char*, int = 0, int = 0) {}
  virtual void sss() {}

 private:
  template <class Stored, class T>
  uistream& get_as(T& x) {
    Stored stored;
    if (read(reinterpret_cast<char*>(&stored), sizeof stored)) x = stored;
    return *this;
  }
};
