/*
 * Turns declared group numbers and phases into a numbering of the groups that take part in a given
 * phase. Both public forms go through translate(), which gathers the members of each group, checks
 * that they agree on a phase and keeps the groups that have started; the forms then write the
 * flags and first members from that result. The declared flags stay as they were given, because
 * each new phase is worked out from them again.
 */
#include "framework/parameters/shareinfo.hpp"

#include <algorithm>
#include <iostream>
#include <map>
#include <string>

#include "arrays/io.hpp"
#include "base/fatal.hpp"

namespace {

index_type part_of(const index_type& flags, int i) {
  // Phases are looked up at the places of the group numbers, so phase flags that do not reach that
  // far are refused before they are read.
  if (!varo::bounds_cover(i, i, flags)) varo::refuse_share_flags();
  return flags(i);
}

imatrix matrix_of(const shareinfo::group& places) {
  const imatrix matrix(1, static_cast<int>(places.size()), 1, 2);
  for (int i = 1; i <= matrix.rowmax(); ++i) {
    matrix(i, 1) = places[i - 1].row;
    matrix(i, 2) = places[i - 1].column;
  }
  return matrix;
}

}  // namespace

void varo::refuse_share_flags() { fatal(1, "sanity error\n"); }

shareinfo::shareinfo(const index_type& groups, const index_type& phases) {
  set_shareflags(groups);
  set_original_shareflags(groups);
  set_activeflags(phases);
}

// The choice rests on dimension, which the constructor leaves at 0 and a caller sets through
// get_dimension(). The returned reference follows the latest translation, so a call for another
// phase changes what it shows.
const std::vector<shareinfo::group>& shareinfo::active_groups(int phase) {
  if (dimension == 2) {
    get_inv_matrix_shared(phase);
  } else {
    get_inv_vector_shared(phase);
  }
  return active_groups_;
}

// Declared groups 7, 3, 7, 5 with phases 1, 1, 1, 2 give, in phase 1, group 3 the number 1 and
// group 7 the number 2. The flags become 2, 1, 2, 0 and the first members 2, 1; the 0 is left by
// initialize() because group 5 has not started.
void shareinfo::get_inv_vector_shared(int phase) {
  if (!translate(phase, 1)) return;
  const ivector numbers(original_sflags->indexmin(), original_sflags->indexmax());
  const ivector firsts(1, maxshare);
  numbers.initialize();
  for (int g = 1; g <= maxshare; ++g) {
    const group& members = active_groups_[g - 1];
    for (const place& member : members) numbers(member.row) = g;
    firsts(g) = members.front().row;
  }
  reset_shareflags(numbers);
  set_invflags(firsts);
}

void shareinfo::get_inv_matrix_shared(int phase) {
  if (!translate(phase, 2)) return;
  const index_type& declared = *original_sflags;
  const imatrix numbers(declared.indexmin(), declared.indexmax());
  for (int i = numbers.rowmin(); i <= numbers.rowmax(); ++i) {
    // Rows may differ in length, so each takes the column bounds of its declared row.
    numbers(i).allocate(declared(i).indexmin(), declared(i).indexmax());
  }
  numbers.initialize();
  const i3_array places(1, maxshare);
  group firsts;
  for (int g = 1; g <= maxshare; ++g) {
    const group& members = active_groups_[g - 1];
    for (const place& member : members) numbers(member.row, member.column) = g;
    places(g).shallow_copy(matrix_of(members));
    firsts.push_back(members.front());
  }
  reset_shareflags(numbers);
  set_invflags(matrix_of(firsts));
  reset_bmap(places);

  std::cout << "\n";
  for (const imatrix& members : places) std::cout << members << "\n\n";
  std::cout << numbers << std::endl;
}

/// Finds the groups that are active in the phase; false when they are known already.
bool shareinfo::translate(int phase, int expected_dimension) {
  if (phase == current_phase) return false;
  current_phase = phase;
  if (original_sflags->dimension() != expected_dimension) varo::fatal(1, "error \n");
  active_groups_.clear();
  for (const group& members : declared_groups()) {
    const int start = phase_of(members);
    // Groups that have not started count as well, so the first translation already gives the final
    // value. With phases 1, 0 and 3, phase 2 keeps only the first group, yet last_phase_ becomes
    // 3.
    last_phase_ = std::max(last_phase_, start);
    if (start != 0 && start <= phase) active_groups_.push_back(members);
  }
  maxshare = static_cast<int>(active_groups_.size());
  return true;
}

std::vector<shareinfo::group> shareinfo::declared_groups() const {
  // The sorted keys set the order in which groups are numbered. An entry arises only together with
  // a member, so front() is valid for each group.
  std::map<int, group> by_number;
  for (int i = original_sflags->indexmin(); i <= original_sflags->indexmax(); ++i) {
    const index_type row = (*original_sflags)(i);
    if (row.dimension() == 0) {
      by_number[row.integer()].push_back({i, 0});
    } else {
      for (int j = row.indexmin(); j <= row.indexmax(); ++j) by_number[row(j).integer()].push_back({i, j});
    }
  }
  std::vector<group> groups;
  for (const auto& entry : by_number) groups.push_back(entry.second);
  return groups;
}

int shareinfo::phase_of(const group& members) const {
  const bool has_columns = original_sflags->dimension() == 2;
  const auto phase_at = [&](const place& member) {
    const index_type row = part_of(*aflags, member.row);
    return (has_columns ? part_of(row, member.column) : row).integer();
  };
  const int phase = phase_at(members.front());
  for (const place& member : members) {
    if (phase_at(member) == phase) continue;
    varo::fatal(1, "Sanity error in grouping/active flags\nfor indices (", member.row,
                has_columns ? "," + std::to_string(member.column) : "", ")\n");
  }
  return phase;
}
