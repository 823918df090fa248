#pragma once

#include "arrays/ivector.hpp"

/// An odometer of dim positions, each running through min..max. Position 1 moves fastest.
class multi_index {
 public:
  multi_index(int min, int max, int dim);

  /// Goes back to the first combination.
  void initialize();

  /// Goes to the next combination; after the last comes the first.
  void operator++();

  /// The number of the current combination, from 0.
  int get_offset() const;

  /// The highest position that a step has reached; min before that.
  int get_depth() const { return depth; }

  /// The positions, numbered from 1.
  ivector& operator()() { return index; }

 private:
  int mind;
  int maxd;
  int depth;
  ivector index;
};
