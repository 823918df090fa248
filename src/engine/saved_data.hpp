#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "engine/gradient_structure.hpp"
#include "engine/spill_file.hpp"

/// The saved data of adjoint code: a last-in-first-out stack of bytes, which spills to a file a block at a time. An
/// item never straddles two blocks, so one larger than a block stops the run. Nothing is stored while recording is off.
class DF_FILE {
 public:
  /// Takes the size of a block in bytes, of which 6 hold no data.
  explicit DF_FILE(unsigned long size);
  DF_FILE(const DF_FILE&) = delete;
  DF_FILE& operator=(const DF_FILE&) = delete;
  ~DF_FILE();

  /// Push and pop one item of n bytes.
  void fwrite(const void* item, std::size_t n) {
    if (varo::recording()) std::memcpy(grow(n), item, n);
  }
  void fread(void* item, std::size_t n) { std::memcpy(item, shrink(n), n); }

  void fwrite(double x) { push(x); }
  void fwrite(int i) { push(i); }
  void fread(double& x) { x = pop<double>(); }
  void fread(int& i) { i = pop<int>(); }

  /// Push and pop one trivially copyable record.
  template <class Item>
  void push(const Item& item) {
    static_assert(std::is_trivially_copyable_v<Item>);
    fwrite(&item, sizeof item);
  }
  template <class Item>
  Item pop() {
    Item item;
    fread(&item, sizeof item);
    return item;
  }

  // A run of any length is the same to the stack as its items one by one, so it may be pushed in one way and popped in
  // another.

  /// Push and pop items[0] to items[count - 1], in one copy for each block that they touch.
  template <class Item>
  void push_run(const Item* items, std::size_t count) {
    push_pieces<Item>(count, [items](char* place, std::size_t first, std::size_t n) {
      std::memcpy(place, items + first, n * sizeof(Item));
    });
  }
  template <class Item>
  void pop_run(Item* items, std::size_t count) {
    pop_pieces<Item>(count, [items](const char* place, std::size_t first, std::size_t n) {
      std::memcpy(items + first, place, n * sizeof(Item));
    });
  }

  /// Pushes item(0) to item(count - 1). While recording is off they are not computed.
  template <class Function>
  void push_each(std::size_t count, Function item) {
    using Item = decltype(item(count));
    push_pieces<Item>(count, [&item](char* place, std::size_t first, std::size_t n) {
      for (std::size_t k = 0; k < n; ++k) {
        const Item x = item(first + k);
        std::memcpy(place + k * sizeof x, &x, sizeof x);
      }
    });
  }

  /// Pops a run where it lies, calling use(k, x) for k from count - 1 down to 0. use must not pop.
  template <class Item = double, class Function>
  void pop_each(std::size_t count, Function use) {
    pop_pieces<Item>(count, [&use](const char* place, std::size_t first, std::size_t n) {
      for (std::size_t k = n; k-- > 0;) {
        Item x;
        std::memcpy(&x, place + k * sizeof x, sizeof x);
        use(first + k, x);
      }
    });
  }

  /// The top of the stack at some moment of a recording.
  struct position {
    long block_start;
    unsigned offset;
  };
  position top() const { return {block_start_, offset}; }

  /// Ends a recording that is to be read more than once, each time after a call of return_to().
  void keep();
  void return_to(position earlier);

  /// Empties the stack and its file.
  void clear();

  /// Writes the buffer to the file as the next block.
  void write_cmpdif_stack_buffer();

  /// Reads the block at the position lpos of the file into the buffer. A negative position stops the run.
  void read_cmpdif_stack_buffer(long& lpos);

  char* buff;
  unsigned buff_size;
  unsigned buff_end;    ///< The most bytes of data in a block.
  unsigned offset = 0;  ///< Bytes of data in the buffer.

 private:
  /// Each moves the top by n bytes within one block and returns where those bytes lie.
  char* grow(std::size_t n) {
    if (n > buff_end - offset) start_next_block(n);
    offset += static_cast<unsigned>(n);
    return buff + offset - n;
  }
  const char* shrink(std::size_t n) {
    if (n > offset) fetch_previous_block(n);
    offset -= static_cast<unsigned>(n);
    return buff + offset;
  }

  template <class Item, class Store>
  void push_pieces(std::size_t count, Store store) {
    static_assert(std::is_trivially_copyable_v<Item>);
    if (!varo::recording()) return;
    for (std::size_t done = 0; done < count;) {
      if (sizeof(Item) > buff_end - offset) start_next_block(sizeof(Item));
      const std::size_t n = std::min(count - done, (buff_end - offset) / sizeof(Item));
      store(grow(n * sizeof(Item)), done, n);
      done += n;
    }
  }

  template <class Item, class Load>
  void pop_pieces(std::size_t count, Load load) {
    while (count > 0) {
      if (sizeof(Item) > offset) fetch_previous_block(sizeof(Item));
      const std::size_t n = std::min(count, offset / sizeof(Item));
      count -= n;
      load(shrink(n * sizeof(Item)), count, n);
    }
  }

  [[gnu::cold]] void start_next_block(std::size_t item_size);
  [[gnu::cold]] void fetch_previous_block(std::size_t item_size);

  varo::spill_file file_;
  long block_start_ = 0;  ///< Where in the file the buffer's block belongs.
  bool kept_in_file_ = false;
};

inline void byte_copy(void* to, const void* from, unsigned n) { std::memcpy(to, from, n); }

namespace varo {

inline DF_FILE& saved_data() { return *gradient_structure::fp; }

}  // namespace varo
