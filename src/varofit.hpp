#pragma once

// All that a model needs: data items, parameters, report quantities and the run driver, and everything below them.

#include "base/fatal.hpp"
#include "framework/ad_comm.hpp"
#include "framework/data/data_items.hpp"
#include "framework/data/objective_function_value.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/driver/laplace_calculator.hpp"
#include "framework/driver/options.hpp"
#include "framework/driver/utilities.hpp"
#include "framework/parallel.hpp"
#include "framework/parameters/bounding.hpp"
#include "framework/parameters/displacement.hpp"
#include "framework/parameters/kinds.hpp"
#include "framework/parameters/report_quantities.hpp"
#include "framework/parameters/shareinfo.hpp"
#include "fvar.hpp"
#include "uncertainty/hessian.hpp"
#include "uncertainty/profile/confidence_limits.hpp"
#include "uncertainty/profile/steps.hpp"
#include "uncertainty/profile/utilities.hpp"
#include "uncertainty/standard_deviations.hpp"
