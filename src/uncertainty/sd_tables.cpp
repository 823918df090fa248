/*
 * Writes each quantity's line to two files, of which only the .cor file adds the correlations. The
 * headings come first, because they fix the label width that the lines use.
 */
#include "uncertainty/sd_tables.hpp"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "arrays/io.hpp"
#include "framework/ad_comm.hpp"

namespace varo {

sd_tables::sd_tables() : cor_(ad_comm::program_file(".cor")), std_(ad_comm::program_file(".std")) {}

void sd_tables::write_headings(int quantities, int label_width, double log_determinant) {
  label_width_ = label_width;
  const std::string headings = std::string(std::max(label_width - 5, 0), ' ') + "  value      std dev   ";
  std_ << " index   name " << headings << "\n";

  cor_ << " The logarithm of the determinant of the hessian = " << log_determinant << "\n";
  cor_ << " index   name  " << headings;
  for (int i = 1; i <= quantities; ++i) cor_ << ' ' << std::setw(4) << i << "   ";
  // Set after the determinant has been written, and stays in force for the correlations of the
  // later lines.
  cor_ << "\n" << std::fixed << std::setprecision(4);
}

void sd_tables::add_line(const std::string& label, double value, double sd, const dvector& correlations) {
  // A stream of its own gives both files the same text and keeps the scientific format out of the
  // correlations.
  std::ostringstream line;
  line << "  " << std::setw(4) << ++lines_ << "   " << std::left << std::setw(label_width_ + 1) << label << std::right
       << std::scientific << std::setprecision(4) << std::setw(11) << value << ' ' << std::setw(10) << sd;
  std_ << line.str() << "\n";
  cor_ << line.str() << ' ' << std::setw(7) << correlations << "\n";
}

}  // namespace varo
