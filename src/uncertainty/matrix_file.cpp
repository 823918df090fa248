/*
 * Moves matrices through unformatted files one row at a time; rows go out before write_scale(),
 * which adds the flag and slopes and closes the file.
 */
#include "uncertainty/matrix_file.hpp"

#include "arrays/io.hpp"
#include "engine/gradient_structure.hpp"

namespace varo {

void matrix_file_writer::write_row(const dvector& row) { file_ << row; }

void matrix_file_writer::write_scale(const dvector& scale) {
  file_ << gradient_structure::Hybrid_bounded_flag << scale;
  file_.close();
}

int first_unread_row(uistream& in, const dmatrix& m) {
  for (int i = 1; i <= m.rowmax(); ++i) {
    if (!(in >> m(i))) return i;
  }
  return 0;
}

}  // namespace varo
