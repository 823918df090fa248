/*
 * Writes each row as a line of text and remembers its length, from which take knows how many bytes
 * to read back. The first take rewinds the file, so all rows have to be added before it. No more
 * rows may be taken than were added.
 */
#include "uncertainty/covariance_rows.hpp"

#include <cstdlib>
#include <sstream>
#include <string>

#include "arrays/io.hpp"

namespace varo {

namespace {
constexpr const char* file_name = "varofit.tmp";
}

covariance_rows::covariance_rows() {
  if (!file_.create(file_name)) fatal(1, "Error trying to open file ", file_name, "\n");
}

void covariance_rows::add(const dvector& with_parameters, const dvector& with_others) {
  std::ostringstream out;
  // The blanks keep the last number of this part apart from the first of the next. The one-vector
  // form passes an unallocated vector, which is skipped.
  if (allocated(with_parameters)) out << with_parameters << "  ";
  for (const double covariance : with_others) out << covariance << ' ';
  out << '\n';

  const std::string line = out.str();
  lengths_.push_back(static_cast<long>(line.size()));
  if (file_.write(line.data(), line.size()) != lengths_.back())
    fatal(1, "Error trying to write file ", file_name, "\n");
}

dvector covariance_rows::take() {
  if (rows_taken_++ == 0) file_.seek(0);
  std::string line(lengths_.front(), ' ');
  if (file_.read(line.data(), line.size()) != lengths_.front()) fatal(1, "Error reading from file ", file_name, "\n");
  lengths_.pop_front();

  // The counter has already moved on, so the third call gives a row with indices 1 to 3.
  dvector row(1, rows_taken_);
  char* next = line.data();
  // Each call leaves next just behind the number it read, and the following call skips the blanks.
  for (double& covariance : row) covariance = std::strtod(next, &next);
  return row;
}

void covariance_rows::remove() {
  if (!file_.close()) std::cerr << "Error trying to delete temporary file " << file_name << "\n";
}

}  // namespace varo
