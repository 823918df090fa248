#pragma once

/// The length of step j of a profile, in multiples of its step size. From the sixth step on the profile has its own.
inline double mult_factor(int j) { return j >= 0 && j < 4 ? 0.5 * j : 2; }
