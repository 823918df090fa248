#pragma once

/// Joins an object and its copies in a ring, so that the last of them can tell that it is the last.
class clist {
 public:
  clist() = default;
  clist(const clist& source);
  clist& operator=(const clist&) = delete;
  ~clist() { leave_ring(); }

  /// The member that comes before this one; itself when alone.
  const clist* prev() const;

  /// The number of members, or -1 when there are several and more than the limit.
  int length(int limit) const;

 protected:
  bool alone() const { return next == this; }
  void leave_ring();

  mutable const clist* next = this;
};
