#pragma once

#include <cstddef>
#include <vector>

#include "base/scratch_file.hpp"

class gradient_structure;
class uistream;
class uostream;

/// The lower triangle of a symmetric matrix, packed row by row and indexed from 1: the minimiser's Hessian store.
/// It may live in memory borrowed from the gradient_structure, if there is enough; it must then be saved before
/// anything is recorded, and restored afterwards.
class dfsdmat {
 public:
  dfsdmat() = default;

  /// Borrows the tape's buffer when gradient_structure::USE_FOR_HESSIAN is set.
  explicit dfsdmat(int n) { allocate(n); }
  void allocate(int n);

  /// Borrows the start of the array memory block.
  dfsdmat(int n, const gradient_structure& gs) : disk_save_flag(1) { allocate(n, gs); }
  void allocate(int n, const gradient_structure& gs);

  /// Each leaves the store empty; deallocate() also drops a saved copy.
  void allocate();
  void deallocate();

  /// Element (i, j), for j ≤ i.
  double& elem(int i, int j) const { return ptr[elements_in_rows(i - 1) + j - 1]; }
  double& operator()(int i, int j) const { return elem(i, j); }

  int size() const { return n; }
  bool operator!() const { return !ptr; }

  double* getminp() const { return ptr; }
  double* begin() const { return ptr; }
  double* end() const { return ptr + elements_in_rows(n); }

  /// Whether the store must be saved around evaluations.
  int disk_save() const { return disk_save_flag; }

  /// Writes the order and the elements to "fmm_tmp.tmp"; restore() reads them back and removes the file.
  /// A failure of either stops the run.
  void save();
  void restore();

 private:
  static std::size_t elements_in_rows(std::size_t rows) { return rows * (rows + 1) / 2; }

  /// Takes the offered memory when the triangle fits into it, and otherwise memory of its own.
  void place(int order, double* offered, std::size_t offered_bytes);

  varo::scratch_file tmp_file;
  int disk_save_flag = 0;
  double* ptr = nullptr;
  int n = 0;
  std::vector<double> own_memory_;
};

/// The bare elements, in storage order. A store that is read must already have its size.
uostream& operator<<(uostream& out, const dfsdmat& m);
uistream& operator>>(uistream& in, const dfsdmat& m);
