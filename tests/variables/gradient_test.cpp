/*
 * Compares gradients of the vector and matrix operations with finite differences of the same
 * formulas in plain doubles. Each operation is a pair of functions, one on variables and one on
 * the numbers at a single index, and is run with operands that share cells in several ways. Both
 * paths end in a weighted sum of the result and of the whole pool of variables, so wrong values
 * and wrong adjoints both reach the comparison. The same cases are then repeated with small
 * buffers, where the derivatives must agree bit for bit, and with recording switched off.
 */
#include <cmath>
#include <functional>
#include <sstream>

#include "variables/variables_fixture.hpp"

namespace variables_test {
namespace {

using Gradients = running_fixture;

constexpr int length = 5;

/// Where the operands start within one pool of variables, and the lower bound that the vectors are given.
struct layout {
  const char* name;
  int x, y, d, min;
};

// With five elements each, the third case has x in cells 0 to 4 and y in 2 to 6, so writing x from
// the front would spoil values of y that are still needed. Lower bounds below, at and above 0
// catch code that mistakes an index for an offset.
const layout layouts[] = {
    {"apart", 0, 5, 10, 1},
    {"y is x", 0, 0, 10, -2},
    {"y overlaps x from above, d is the first of x", 0, 2, 0, 0},
    {"y overlaps x from below, d is within both", 1, 0, 3, 7},
    {"d is the last of y", 5, 0, 4, -9},
};

// All values are positive, so logarithms, roots, divisions and powers are defined, and none is 1,
// where fabs(1 - x) has its kink. The value 0.9 is there for sfabs.
const numbers start_point = {0.7, 1.3, 0.4, 1.1, 0.9, 0.6, 1.2, 0.3, 1.4, 0.8, 1.25};

template <class Vector>
Vector view(const Vector& pool, int first, int min) {
  // The result shares the cells of the pool, so writing to it changes the pool. The overlapping
  // cases depend on this.
  return pool(first, first + length - 1).shift(min);
}

// It is passed by value, yet the vectors and the scalar still refer to the cells of the pool, so
// an operation that assigns to x changes the pool.
struct variables {
  dvar_vector x, y;
  prevariable d;
  dvector c;
};

/// The operands at one index in plain doubles, with the whole vectors for the operations that reduce them.
struct plain {
  double x, y, d, c;
  dvector xs, ys, cs;
};

struct operation {
  const char* name;
  std::function<dvar_vector(variables)> apply;
  std::function<double(const plain&)> expected;
  // Tells the plain calculation to write the result back into x, and with it into the pool.
  bool overwrites_x = false;
};

// Reductions give a single number. Repeating it in every element lets them go through the same
// comparison as the elementwise operations.
dvar_vector spread(const variables& v, const prevariable& scalar) {
  dvar_vector z(v.x.indexmin(), v.x.indexmax());
  for (int i = z.indexmin(); i <= z.indexmax(); ++i) z[i] = scalar;
  return z;
}

/// Copies of two vectors as the rows -1 and 0.
template <class Matrix = dvar_matrix, class Vector>
Matrix rows(const Vector& first, const Vector& second) {
  Matrix m(-1, 0, first.indexmin(), first.indexmax());
  m[-1] = first;
  m[0] = second;
  return m;
}

// Multiplying the rows brings both into the result, and the adjoint of one row then depends on the
// values of the other.
dvar_vector row_product(const dvar_matrix& m) { return elem_prod(m[-1], m[0]); }

/// The scalar is an element of the matrix if it was one of x or y.
template <class Update>
dvar_vector updated_matrix(const variables& v, Update update) {
  dvar_matrix m = rows(v.x, v.y);
  prevariable d = v.d;
  for (int i = v.x.indexmin(); i <= v.x.indexmax(); ++i) {
    // The matrix holds copies, so a scalar that was an element of x or y is pointed at the
    // matching copy, and the update may then overwrite its own operand. The comparison uses the
    // original address, which stays as it was. If the scalar lies in both vectors, the match at
    // the later index wins: in the fourth case x matches at offset 2 and y at offset 3, so row 0
    // is chosen.
    if (v.y[i].v == v.d.v) d.v = m(0, i).v;
    if (v.x[i].v == v.d.v) d.v = m(-1, i).v;
  }
  // This product is taken before the update, so its adjoint needs values that the update
  // overwrites. A backward step that fails to bring them back gives a wrong gradient.
  const dvar_vector before = row_product(m);
  update(m, d);
  return before + row_product(m);
}

// clang-format off
std::vector<operation> operations() {
  using V = variables;
  using P = const plain&;
  using M = dvar_matrix&;
  using D = const prevariable&;
  // Marks the operations whose result is x itself. Their expected value uses the old operands
  // throughout, even when the scalar is an element of x and is overwritten on the way.
  constexpr bool in_place = true;
  return {
    {"x + y", [](V v) { return v.x + v.y; }, [](P p) { return p.x + p.y; }},
    {"c + x", [](V v) { return v.c + v.x; }, [](P p) { return p.c + p.x; }},
    {"x + c", [](V v) { return v.x + v.c; }, [](P p) { return p.x + p.c; }},
    {"k - x", [](V v) { return 3 - v.x; }, [](P p) { return 3 - p.x; }},
    {"-x", [](V v) { return -v.x; }, [](P p) { return -p.x; }},
    {"elem_prod(x, y)", [](V v) { return elem_prod(v.x, v.y); }, [](P p) { return p.x * p.y; }},
    {"elem_prod(c, x)", [](V v) { return elem_prod(v.c, v.x); }, [](P p) { return p.c * p.x; }},
    {"elem_prod(x, c)", [](V v) { return elem_prod(v.x, v.c); }, [](P p) { return p.x * p.c; }},
    {"elem_div(x, y)", [](V v) { return elem_div(v.x, v.y); }, [](P p) { return p.x / p.y; }},
    {"elem_div(c, x)", [](V v) { return elem_div(v.c, v.x); }, [](P p) { return p.c / p.x; }},
    {"elem_div(x, c)", [](V v) { return elem_div(v.x, v.c); }, [](P p) { return p.x / p.c; }},

    {"sin", [](V v) { return sin(v.x); }, [](P p) { return std::sin(p.x); }},
    {"cos", [](V v) { return cos(v.x); }, [](P p) { return std::cos(p.x); }},
    {"tan", [](V v) { return tan(v.x); }, [](P p) { return std::tan(p.x); }},
    {"atan", [](V v) { return atan(v.x); }, [](P p) { return std::atan(p.x); }},
    {"exp", [](V v) { return exp(v.x); }, [](P p) { return std::exp(p.x); }},
    {"mfexp", [](V v) { return mfexp(v.x); }, [](P p) { return std::exp(p.x); }},
    {"log", [](V v) { return log(v.x); }, [](P p) { return std::log(p.x); }},
    {"sqrt", [](V v) { return sqrt(v.x); }, [](P p) { return std::sqrt(p.x); }},
    {"sqr", [](V v) { return sqr(v.x); }, [](P p) { return std::sqrt(p.x); }},
    {"square", [](V v) { return square(v.x); }, [](P p) { return std::pow(p.x, 2); }},
    {"cube", [](V v) { return cube(v.x); }, [](P p) { return std::pow(p.x, 3); }},
    {"fourth", [](V v) { return fourth(v.x); }, [](P p) { return std::pow(p.x, 4); }},
    {"fabs", [](V v) { return fabs(1 - v.x); }, [](P p) { return std::fabs(1 - p.x); }},
    {"sfabs", [](V v) { return sfabs(0.9005 - v.x); }, [](P p) {
       // With 0.9005 the element 0.9 has the size 0.0005, which falls in the smooth part near 0
       // and gives 0.0005² · (2000 - 500) = 0.000375. The other elements take the plain absolute
       // value. At 0.001 both forms give 0.001.
       const double size = std::fabs(0.9005 - p.x);
       return size > 0.001 ? size : size * size * (2000 - 1e6 * size); }},
    {"pow(x, k)", [](V v) { return pow(v.x, -1.5); }, [](P p) { return std::pow(p.x, -1.5); }},
    {"pow(-x, n)", [](V v) { return pow(-v.x, 3); }, [](P p) { return std::pow(-p.x, 3); }},
    {"pow(x, d)", [](V v) { return pow(v.x, v.d); }, [](P p) { return std::pow(p.x, p.d); }},
    {"pow(c, d)", [](V v) { return pow(v.c, v.d); }, [](P p) { return std::pow(p.c, p.d); }},

    {"x * y", [](V v) { return spread(v, v.x * v.y); }, [](P p) { return p.xs * p.ys; }},
    {"c * x", [](V v) { return spread(v, v.c * v.x); }, [](P p) { return p.cs * p.xs; }},
    {"x * c", [](V v) { return spread(v, v.x * v.c); }, [](P p) { return p.xs * p.cs; }},
    {"sum", [](V v) { return spread(v, sum(v.x)); }, [](P p) { return sum(p.xs); }},
    {"mean", [](V v) { return spread(v, mean(v.x)); }, [](P p) { return sum(p.xs) / length; }},
    {"norm2", [](V v) { return spread(v, norm2(v.x)); }, [](P p) { return p.xs * p.xs; }},
    {"norm", [](V v) { return spread(v, norm(v.x)); }, [](P p) { return std::sqrt(p.xs * p.xs); }},
    {"var", [](V v) { return spread(v, var(v.x)); }, [](P p) { return mean(square(p.xs - mean(p.xs))); }},
    {"std_dev", [](V v) { return spread(v, std_dev(v.x)); },
                [](P p) { return std::sqrt(mean(square(p.xs - mean(p.xs)))); }},

    {"from c", [](V v) { return dvar_vector(v.c); }, [](P p) { return p.c; }},
    {"from a C array", [](V v) { return dvar_vector(length, v.c.begin()).shift(v.c.indexmin()); },
                       [](P p) { return p.c; }},
    {"x = y", [](V v) { return v.x = v.y; }, [](P p) { return p.y; }, in_place},
    {"x = c", [](V v) { return v.x = v.c; }, [](P p) { return p.c; }, in_place},
    {"x = d", [](V v) { return v.x = v.d; }, [](P p) { return p.d; }, in_place},
    {"x = k", [](V v) { return v.x = 3; }, [](P) { return 3; }, in_place},
    {"initialize()", [](V v) { return v.x.initialize(), v.x; }, [](P) { return 0; }, in_place},
    {"initialize(c)", [](V v) { return v.x.initialize(v.c), v.x; }, [](P p) { return p.c; }, in_place},
    {"x += d", [](V v) { return v.x += v.d; }, [](P p) { return p.x + p.d; }, in_place},
    {"x -= d", [](V v) { return v.x -= v.d; }, [](P p) { return p.x - p.d; }, in_place},
    {"x *= d", [](V v) { return v.x *= v.d; }, [](P p) { return p.x * p.d; }, in_place},
    {"x /= d", [](V v) { return v.x /= v.d; }, [](P p) { return p.x / p.d; }, in_place},
    {"x += k", [](V v) { return v.x += 3; }, [](P p) { return p.x + 3; }, in_place},
    {"x -= k", [](V v) { return v.x -= 3; }, [](P p) { return p.x - 3; }, in_place},
    {"x *= k", [](V v) { return v.x *= 3; }, [](P p) { return p.x * 3; }, in_place},
    {"x /= k", [](V v) { return v.x /= 3; }, [](P p) { return p.x / 3; }, in_place},
    {"x = f(x, y)", [](V v) { return v.x = elem_div(exp(v.y) + v.x, square(v.x)); },
                    [](P p) { return (std::exp(p.y) + p.x) / (p.x * p.x); }, in_place},

    {"m + n", [](V v) { return row_product(rows(v.x, v.y) + rows(sin(v.y), v.x)); },
              [](P p) { return (p.x + std::sin(p.y)) * (p.y + p.x); }},
    {"m + m", [](V v) { const auto m = rows(v.x, v.y); return row_product(m + m); }, [](P p) { return 4 * p.x * p.y; }},
    {"m + constants", [](V v) { return row_product(rows(v.x, v.y) + rows<dmatrix>(v.c, -v.c)); },
                      [](P p) { return (p.x + p.c) * (p.y - p.c); }},
    {"constants + m", [](V v) { return row_product(rows<dmatrix>(v.c, -v.c) + rows(v.x, v.y)); },
                      [](P p) { return (p.x + p.c) * (p.y - p.c); }},
    {"square(m)", [](V v) { return row_product(square(rows(v.x, v.y))); }, [](P p) { return square(p.x * p.y); }},
    {"sum(m)", [](V v) { return spread(v, sum(rows(v.x, v.y))); }, [](P p) { return sum(p.xs) + sum(p.ys); }},
    {"matrix from constants", [](V v) { return row_product(rows<dmatrix>(v.c, v.c)); }, [](P p) { return p.c * p.c; }},
    {"m = n", [](V v) { return updated_matrix(v, [](M m, D) { m = square(m); }); },
              [](P p) { return p.x * p.y + square(p.x * p.y); }},
    {"m = constants", [](V v) { return updated_matrix(v, [&](M m, D) { m = rows<dmatrix>(v.c, v.c); }); },
                      [](P p) { return p.x * p.y + p.c * p.c; }},
    {"m = d", [](V v) { return updated_matrix(v, [](M m, D d) { m = d; }); }, [](P p) { return p.x * p.y + p.d * p.d; }},
    {"m = k", [](V v) { return updated_matrix(v, [](M m, D) { m = 3; }); }, [](P p) { return p.x * p.y + 9; }},
    {"m.initialize()", [](V v) { return updated_matrix(v, [](M m, D) { m.initialize(), m[0] += 1, m[-1] += 2; }); },
                       [](P p) { return p.x * p.y + 2; }},
    {"m *= d", [](V v) { return updated_matrix(v, [](M m, D d) { m *= d; }); },
               [](P p) { return p.x * p.y * (1 + p.d * p.d); }},
    {"m /= d", [](V v) { return updated_matrix(v, [](M m, D d) { m /= d; }); },
               [](P p) { return p.x * p.y * (1 + 1 / (p.d * p.d)); }},
    {"m *= k", [](V v) { return updated_matrix(v, [](M m, D) { m *= 3; }); }, [](P p) { return p.x * p.y * 10; }},
    {"m /= k", [](V v) { return updated_matrix(v, [](M m, D) { m /= 2; }); }, [](P p) { return p.x * p.y * 1.25; }},
  };
}
// clang-format on

dvector constant_operand(const layout& at) { return constants(at.min, {2, 0.5, 1.5, 3, 0.25}); }

/// Gives every element its own weight, so that an adjoint which is lost, overwritten or misplaced shows.
template <class Total, class Vector>
void add_weighted(Total& total, const Vector& x, double phase) {
  // The phases used for the result and the pool differ, so that the two sums do not share weights
  // even where they cover the same indices.
  for (int i = x.indexmin(); i <= x.indexmax(); ++i) total += std::cos(i + phase) * x[i];
}

// The reference for both values and slopes. It follows the same steps as the recorded version, but
// without any variables.
double plain_objective(const operation& op, const layout& at, const numbers& point) {
  const dvector pool = constants(0, point);
  const dvector c = constant_operand(at), y = view(pool, at.y, at.min);
  dvector x = view(pool, at.x, at.min), z(x.indexmin(), x.indexmax());
  // The whole result is finished before x is overwritten, so every element sees the old operands,
  // however they overlap.
  for (int i = z.indexmin(); i <= z.indexmax(); ++i) z[i] = op.expected({x[i], y[i], pool[at.d], c[i], x, y, c});
  if (op.overwrites_x) x = z;
  double total = 0;
  add_weighted(total, z, 0.3);
  // The pool is added after the operation. It therefore shows the new values where x was
  // overwritten, and the untouched ones elsewhere.
  add_weighted(total, pool, 0.8);
  return total;
}

/// The independent variables are released first, as in a fit, so that the operation takes over their cells. On
/// request the results and the objective are declared dependent variables.
double recorded_objective(const operation& op, const layout& at, bool declared = false) {
  const dvar_vector pool(0, static_cast<int>(start_point.size()) - 1);
  varo::for_each_element(
      pool, [](const prevariable& to, const prevariable& from) { to = from; }, independents(0, start_point));
  // For an operation that works in place, the result shares the cells of x, so these enter the
  // objective twice, once here and once with the pool.
  const dvar_vector z =
      op.apply({view(pool, at.x, at.min), view(pool, at.y, at.min), pool[at.d], constant_operand(at)});
  // Streaming into a temporary declares the elements dependent, which gives the Jacobian a row for
  // each of them, and one more for the objective below.
  if (declared) dvar_vector(z.indexmin(), z.indexmax()) << z;
  dvariable total = 0;
  add_weighted(total, z, 0.3);
  add_weighted(total, pool, 0.8);
  if (declared) dvariable() << total;
  return value(total);
}

/// Every bit of the rows.
std::string jacobian_rows() {
  std::ostringstream out;
  // Hexadecimal output loses no digits, so comparing the text compares the exact numbers.
  jacobcalc(static_cast<int>(gradient_structure::NVAR), out << std::hexfloat);
  return out.str();
}

// Runs the check on every pair of operation and layout. The trace names the pair, since a failure
// inside the check would not tell which one it was.
void for_each_case(const std::function<void(const operation&, const layout&)>& check) {
  for (const operation& op : operations()) {
    for (const layout& at : layouts) {
      SCOPED_TRACE(std::string(op.name) + ", " + at.name);
      check(op, at);
    }
  }
}

TEST_F(Gradients, MatchFiniteDifferencesHoweverTheOperandsShareCells) {
  for_each_case([](const operation& op, const layout& at) {
    EXPECT_NEAR(recorded_objective(op, at), plain_objective(op, at, start_point), 1e-12);
    const numbers g = gradient();
    EXPECT_EQ(saved_bytes(), 0u);
    // The variables of the recorded objective are gone once it has returned, so no array storage
    // may remain in use.
    EXPECT_EQ(array_bytes(), 0u);
    for (std::size_t k = 0; k < g.size(); ++k) {
      numbers above = start_point, below = start_point;
      above[k] += 1e-7;
      below[k] -= 1e-7;
      // Steps of 1e-7 to both sides cancel the second-order term, and the distance between the
      // points is 2e-7. The whole operation is recomputed for each point, so shared cells move
      // together.
      const double slope = (plain_objective(op, at, above) - plain_objective(op, at, below)) / 2e-7;
      EXPECT_NEAR(g[k], slope, 1e-6 * (1 + std::fabs(slope))) << "variable " << k;
    }
  });
}

TEST_F(Gradients, AreBitForBitTheSameWhenVectorsAreLongerThanABlock) {
  const auto all_derivatives = [] {
    std::vector<numbers> gradients;
    std::vector<std::string> rows;
    for_each_case([&](const operation& op, const layout& at) {
      // Each case is recorded twice, because the gradient and the Jacobian each need a recording
      // of their own and the second also declares its dependent variables.
      recorded_objective(op, at);
      gradients.push_back(gradient());
      recorded_objective(op, at, true);
      rows.push_back(jacobian_rows());
    });
    return std::pair{gradients, rows};
  };
  // These are the reference results, taken before the buffers are made small.
  const auto in_memory = all_derivatives();
  for (const long block : {22, 35, 61}) {
    // The division is in integers, so the first sizes are 4, 7 and 12. Everything is recorded anew
    // after each start.
    start(block / 5, block);
    const auto spilled = all_derivatives();
    // No tolerance is allowed, since where the data is stored must not affect the arithmetic.
    EXPECT_EQ(spilled.first, in_memory.first) << block;
    EXPECT_EQ(spilled.second, in_memory.second) << block;
  }
}

TEST_F(Gradients, LeaveNothingBehindWhileRecordingIsOff) {
  // Set once for all cases. The values must still be right, although no operation may add an entry
  // or save a byte.
  engine::set_NO_DERIVATIVES();
  for_each_case([](const operation& op, const layout& at) {
    EXPECT_NEAR(recorded_objective(op, at), plain_objective(op, at, start_point), 1e-12);
    EXPECT_EQ(tape_size(), 0);
    EXPECT_EQ(saved_bytes(), 0u);
  });
}

}  // namespace
}  // namespace variables_test
