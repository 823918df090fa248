/*
 * Hands directory requests to the platform layer, looking first for an existing directory where
 * that counts as success.
 */
#include "text/directories.hpp"

#include <filesystem>

#include "base/platform.hpp"

void ad_getcd(adstring name) { name.realloc(varo::current_directory().c_str()); }

int ad_chdir(const char* name) { return varo::change_directory(name); }

int ad_mkdir(const char* name) { return varo::create_directory(name); }

int make_sub_directory(const char* name) {
  // The error code keeps is_directory from throwing on a file system error; a failed look-up
  // counts as no directory, and ad_mkdir decides.
  std::error_code ignored;
  return std::filesystem::is_directory(name, ignored) || ad_mkdir(name);
}
