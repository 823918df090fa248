#pragma once

#include <memory>
#include <vector>

#include "arrays/index_type.hpp"
#include "arrays/integer_arrays.hpp"

/// Which elements of a parameter share an independent variable, and from which phase on. A translation for a phase
/// numbers the groups that are active in it from 1, in the order of their declared numbers.
class shareinfo {
 public:
  /// Where a group number stands. In a vector of them the column is 0.
  struct place {
    int row;
    int column;
  };

  /// A group's members, row by row.
  using group = std::vector<place>;

  /// The declared group numbers, which may be any integers, and the phases, where 0 means never.
  shareinfo(const index_type& groups, const index_type& phases);

  /// Translate a vector, or a matrix, of group numbers unless the translation is already that of the phase. The matrix
  /// form shows its result on standard output. A group whose members differ in phase stops the run.
  void get_inv_vector_shared(int phase);
  void get_inv_matrix_shared(int phase);

  /// The groups that are active in the phase, by whichever translation suits the dimension.
  const std::vector<group>& active_groups(int phase);

  /// The phase in which the last group enters, once there has been a translation.
  int last_phase() const { return last_phase_; }

  index_type* get_shareflags() const { return sflags.get(); }  ///< Translated; 0 for an inactive element.
  index_type* get_original_shareflags() const { return original_sflags.get(); }
  index_type* get_activeflags() const { return aflags.get(); }
  index_type* get_invflags() const { return invflags.get(); }  ///< The place of each group's first member.
  i3_array* get_bmap() const { return bmap.get(); }            ///< The places of all members, for a matrix.
  int& get_dimension() { return dimension; }
  int& get_maxshare() { return maxshare; }  ///< The number of active groups.
  int& get_current_phase() { return current_phase; }

  void set_shareflags(const index_type& flags) { sflags = std::make_unique<index_type>(flags); }
  void set_original_shareflags(const index_type& flags) { original_sflags = std::make_unique<index_type>(flags); }
  void set_activeflags(const index_type& flags) { aflags = std::make_unique<index_type>(flags); }
  void set_invflags(const index_type& flags) { invflags = std::make_unique<index_type>(flags); }
  void set_bmap(const i3_array& places) { bmap = std::make_unique<i3_array>(places); }
  void reset_shareflags(const index_type& flags) { set_shareflags(flags); }
  void reset_bmap(const i3_array& places) { set_bmap(places); }

 private:
  bool translate(int phase, int expected_dimension);
  std::vector<group> declared_groups() const;
  int phase_of(const group& members) const;

  std::unique_ptr<index_type> sflags, original_sflags, aflags, invflags;
  std::unique_ptr<i3_array> bmap;
  int dimension = 0;
  int maxshare = 0;
  int current_phase = -1;
  std::vector<group> active_groups_;
  int last_phase_ = 0;
};

namespace varo {

/// Stops the run because sharing flags do not fit their parameter or each other.
[[noreturn]] void refuse_share_flags();

}  // namespace varo
