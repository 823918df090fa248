/*
 * Fills the minimiser's settings from an integer vector and prints settings and outcome as
 * labelled lines.
 */
#include "minimizers/fmm_control.hpp"

#include <cmath>
#include <ostream>

#include "arrays/lvector.hpp"

// Fields not assigned here keep the initialisers of the class, min_improve = 1e-7 among them.
fmm_control::fmm_control(const lvector& ipar) {
  maxfn = ipar(1);
  iprint = ipar(2);
  // An integer vector cannot hold a small tolerance, so it carries the exponent: ipar(3) = 4 gives
  // 1e-4.
  crit = std::pow(10.0, -static_cast<double>(ipar(3)));
  imax = ipar(4);
  scroll_flag = ipar(5);
}

std::ostream& fmm_control::writeon(std::ostream& out) const {
  out << "values of fmm_control structure:\n";
  out << "  maxfn  =  " << maxfn << std::endl;
  out << "  iprint =  " << iprint << std::endl;
  out << "  crit   =  " << crit << std::endl;
  out << "  imax   =  " << imax << std::endl;
  out << "  dfn    =  " << dfn << std::endl;
  out << "  ifn    =  " << ifn << std::endl;
  out << "  iexit  =  " << iexit << std::endl;
  out << "  ialph  =  " << ialph << std::endl;
  out << "  ihflag =  " << ihflag << std::endl;
  out << "  ihang  =  " << ihang << std::endl;
  out << "  scroll_flag  =  " << scroll_flag << std::endl;
  out << "  ireturn  = " << ireturn << std::endl;
  return out;
}
