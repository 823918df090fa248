#pragma once

// The writer of results files that R reads with dget(). Start at rwriter/file.hpp.

#include "rwriter/data_frames.hpp"
#include "rwriter/file.hpp"
#include "rwriter/items.hpp"
#include "rwriter/matrices.hpp"
#include "rwriter/name_vectors.hpp"
#include "rwriter/values.hpp"
#include "rwriter/vectors.hpp"
