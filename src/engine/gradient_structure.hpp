#pragma once

#include <iosfwd>

#include "engine/humungous_pointer.hpp"

class arr_list;
class dependent_variables_information;
class DF_FILE;
class dlist;
class dvariable;
class grad_stack;
class indvar_offset_list;
class prevariable;

/// Owns all differentiation state. That state is static; the one object only marks its lifetime, which must enclose
/// that of every differentiable value.
class gradient_structure {
 public:
  /// Takes the size in bytes of the array memory, where the elements of differentiable containers live.
  explicit gradient_structure(long size = 100000L);
  gradient_structure(const gradient_structure&) = delete;
  gradient_structure& operator=(const gradient_structure&) = delete;
  ~gradient_structure();

  /// Switch recording off and on. Values are computed alike either way.
  static void set_NO_DERIVATIVES() { no_derivatives = 1; }
  static void set_YES_DERIVATIVES() { no_derivatives = 0; }

  /// Whether variables get their values back after a sweep. If not, they are left holding their adjoints.
  static void set_YES_SAVE_VARIABLES_VALUES() { save_var_flag = 1; }
  static void set_NO_SAVE_VARIABLES_VALUES() { save_var_flag = 0; }

  /// Whether the minimiser's Hessian store borrows the tape's buffer.
  static void set_USE_FOR_HESSIAN(int flag) { USE_FOR_HESSIAN = flag; }
  static int get_USE_FOR_HESSIAN() { return static_cast<int>(USE_FOR_HESSIAN); }

  /// Sizes for the next construction. Each stops the run while a structure exists.
  static void set_NUM_RETURN_ARRAYS(int rings);
  static void set_CMPDIF_BUFFER_SIZE(long bytes);
  static void set_GRADSTACK_BUFFER_SIZE(long entries);
  static void set_MAX_NVAR_OFFSET(unsigned variables);
  static void set_MAX_DLINKS(int cells);
  static void check_set_error(const char* name);

  /// Sizes for the next construction that may be set at any time.
  static void set_RETURN_ARRAYS_SIZE(int slots) { RETURN_ARRAYS_SIZE = slots; }
  static void set_NUM_DEPENDENT_VARIABLES(int variables);

  /// Always stops the run: this size is the constructor's argument.
  static void set_ARRAY_MEMBLOCK_SIZE(unsigned long bytes);

  static DF_FILE* get_fp() { return fp; }
  static double* get_ARRAY_MEMBLOCK_BASE() { return ARRAY_MEMBLOCK_BASE; }

  /// Bytes of tape spilled since the last gradcalc, and those of them spilled since this was last asked.
  static long totalbytes() { return TOTAL_BYTES; }
  static long NUM_GRADSTACK_BYTES_WRITTEN();

  /// Put the values of the array memory, and of the scalar cells, aside during a sweep and bring them back.
  static void save_arrays();
  static void restore_arrays();
  static void save_variables();
  static void restore_variables();

  /// Declares the result of the newest tape entry to be the next dependent variable.
  static void save_dependent_variable_position(const prevariable&);

  /// Writes one line of nvar derivatives for each dependent variable, then discards the recording.
  static void jacobcalc(int nvar, std::ostream& out);

  // Switches.
  static inline int no_derivatives = 0;
  static inline int save_var_flag = 0;
  static inline long USE_FOR_HESSIAN = 0;
  static inline int Hybrid_bounded_flag = 0;  ///< Selects the framework's logistic bounding transform.

  // Sizes. The components read them once, when they are built.
  static inline int NUM_RETURN_ARRAYS = 25;
  static inline int RETURN_ARRAYS_SIZE = 70;
  static inline long CMPDIF_BUFFER_SIZE = 1400000;
  static inline long GRADSTACK_BUFFER_SIZE = 40000;
  static inline unsigned MAX_NVAR_OFFSET = 500;
  static inline int MAX_DLINKS = 5000;
  static inline int NUM_DEPENDENT_VARIABLES = 200;
  static inline unsigned long ARRAY_MEMBLOCK_SIZE = 0;

  // Components, null while no structure exists.
  static inline grad_stack* GRAD_STACK1 = nullptr;
  static inline DF_FILE* fp = nullptr;
  static inline dlist* GRAD_LIST = nullptr;
  static inline arr_list* ARR_LIST1 = nullptr;
  static inline arr_list* ARR_FREE_LIST1 = nullptr;
  static inline humungous_pointer ARRAY_MEMBLOCK_BASE;
  static inline indvar_offset_list* INDVAR_LIST = nullptr;
  static inline dependent_variables_information* DEPVARS_INFO = nullptr;
  static inline double* hessian_ptr = nullptr;  ///< The tape's buffer, as storage for doubles.

  // The current ring of return values: the slot taken last, the first slot and the last.
  static inline dvariable* RETURN_PTR = nullptr;
  static inline dvariable* MIN_RETURN = nullptr;
  static inline dvariable* MAX_RETURN = nullptr;

  // Counts.
  static inline int instances = 0;
  static inline long NVAR = 0;             ///< Registered independent variables.
  static inline long max_last_offset = 0;  ///< The most bytes of array memory ever in use.
  static inline long TOTAL_BYTES = 0;
  static inline long PREVIOUS_TOTAL_BYTES = 0;

 private:
  friend void RETURN_ARRAYS_INCREMENT();
  friend void RETURN_ARRAYS_DECREMENT();

  static void create_rings();
  static void destroy_rings();
  static void enter_ring(int level);
  static void release_saved_values();

  static inline dvariable** RETURN_ARRAYS = nullptr;
  static inline dvariable** RETURN_PTR_CONTAINER = nullptr;  ///< Where each outer level stood when it was left.
  static inline int RETURN_ARRAYS_PTR = 0;                   ///< The level of nesting.
  static inline int ring_size_ = 0;

  // The room for saved values is kept from one sweep to the next.
  static inline double* variables_save = nullptr;
  static inline humungous_pointer ARRAY_MEMBLOCK_SAVE;
  static inline unsigned long array_save_size_ = 0;
  static inline int save_var_file_flag = 0;
};

/// Removes the temporary files of a structure that still exists; runs when the process exits.
void cleanup_temporary_files();

void null_ptr_err_message();

/// The extension of the temporary files' names.
inline char ad_random_part[16] = "tmp";

/// The last character of a text that is not empty.
char lastchar(const char* text);

// Places for a debugger to stop at.
inline void fill_ad_random_part() {}
inline void test_the_pointer() {}
inline void KLUDGEX(void*) {}
inline void rrkludge(double*) {}
template <class Value>
void VARO_getcallindex(const Value&) {}

namespace varo {

inline bool recording() { return gradient_structure::no_derivatives == 0; }

}  // namespace varo
