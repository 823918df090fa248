#pragma once

#include "text/adstring.hpp"

/// Gives the string, and so its copies, the name of the current directory.
void ad_getcd(adstring name);

/// Each returns nonzero on success and 0 on failure.
int ad_chdir(const char* name);
int ad_mkdir(const char* name);

/// As ad_mkdir, but a directory that is already there counts as a success.
int make_sub_directory(const char* name);
