/*
 * Reads model numbers one by one from a shared stream, so each call takes up where the last one
 * stopped and the order of calls decides which item gets which number.
 */
#include "framework/data/data_items.hpp"

#include "base/fatal.hpp"
#include "framework/ad_comm.hpp"
#include "text/cifstream.hpp"

namespace {

template <class Number>
void read_number(Number& x, const char* item) {
  // Must come before the dereference, since the pointer is null when no data file is open.
  check_datafile_pointer(ad_comm::global_datafile);
  cifstream& file = *ad_comm::global_datafile;
  if (!(file >> x)) varo::fatal(1, "Error reading data item ", item, " from file ", file.get_file_name(), "\n");
}

}  // namespace

void* check_datafile_pointer(void* p) {
  if (!p) varo::fatal(1, " Error trying to read in model data \n This is usual caused by a missing DAT file \n");
  return p;
}

void varo::read_datum(int& x, const char* item) { read_number(x, item); }
void varo::read_datum(double& x, const char* item) { read_number(x, item); }
