// A normal model whose means are the elements of a shared vector, bounded matrix and three-dimensional array. With
// "-unshared" it is written with one parameter for each group instead.

#include <vector>

#include "support/test_model.hpp"

namespace {

struct shared_groups : support::test_model {
  shared_groups(int argc, char** argv) : test_model(argc, argv) {
    if (unshared) {
      declare_one_for_each_group();
    } else {
      declare_shared();
    }
    total.allocate("total");
  }

  void declare_shared() {
    v.allocate(1, 5, "v");
    v.setshare(ivector(dvector("{5, 5, 7, 9, 8}")), ivector(dvector("{1, 1, 3, 2, 0}")));
    const imatrix groups(1, 2), phases(1, 2);
    groups(1) = dvector("{2, 1}");
    groups(2) = dvector("{2, 2}");
    phases(1) = dvector("{1, 2}");
    phases(2) = dvector("{1, 1}");
    m.allocate(1, 2, 1, 2, -9, 9, "m");
    m.setshare(groups, phases);
    a.allocate(1, 2, 1, 2, 1, 2, "a");
    a.setshare(groups, phases);
  }

  void declare_one_for_each_group() {
    v5.allocate(1, "v");
    v7.allocate(3, "v");
    v9.allocate(2, "v");
    m1.allocate(-9, 9, 2, "m");
    m2.allocate(-9, 9, 1, "m");
    a1.allocate(1, 2, 2, "a");
    a2.allocate(1, 2, 1, "a");
  }

  std::vector<prevariable> means() const {
    if (unshared) return {v5, v5, v7, v9, m2, m1, m2, m2, a2(1), a2(2), a1(1), a1(2), a2(1), a2(2), a2(1), a2(2)};
    std::vector<prevariable> all;
    const auto append = [&all](const prevariable& element) { all.push_back(element); };
    varo::for_each_element(v(1, 4), append);
    varo::for_each_element(m, append);
    varo::for_each_element(a, append);
    return all;
  }

  // Observation k is k / 4, and one more observation, of the total, ties the means together.
  void userfunction() override {
    double observation = 0;
    total = 0;
    for (const prevariable& mean : means()) {
      objective += square(mean - (observation += 0.25)) / 2;
      total += mean;
    }
    objective += square(total - 30) / 50;
  }

  const bool unshared = static_cast<bool>(varo::option("-unshared"));
  param_init_vector v;
  param_init_bounded_matrix m;
  param_init_d3array a;
  param_init_number v5, v7, v9;
  param_init_bounded_number m1, m2;
  param_init_vector a1, a2;
  param_likeprof_number total;
};

}  // namespace

int main(int argc, char** argv) { return support::run_model<shared_groups>(argc, argv); }
