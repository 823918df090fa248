#pragma once

#include <ostream>

#include "text/adstring.hpp"

/// The name under which a model's quantity appears in the estimate files and the reports.
class model_name_tag {
 public:
  void allocate(const char* s) { name = s; }

  /// Valid until the object is renamed or destroyed.
  const char* label() const { return name.c_str(); }

  adstring name;
};

/// A name to be written as a comment line, "# name:". The text must outlive the object.
class label_class {
 public:
  explicit label_class(const char* s) : name(s) {}
  const char* mychar() const { return name; }

 private:
  const char* name;
};

inline std::ostream& operator<<(std::ostream& out, const label_class& label) {
  return out << "# " << label.mychar() << ":\n";
}
