/*
 * Keeps the ring singly linked: a copy enters right after its source, and leaving walks the ring
 * to find the member before.
 */
#include "text/clist.hpp"

clist::clist(const clist& source) : next(source.next) { source.next = this; }

const clist* clist::prev() const {
  const clist* member = next;
  while (member->next != this) member = member->next;
  return member;
}

int clist::length(int limit) const {
  int count = 1;
  for (const clist* member = next; member != this; member = member->next) {
    // With three members and a limit of 2, the walk ends at the third.
    if (++count > limit) return -1;
  }
  return count;
}

void clist::leave_ring() {
  prev()->next = next;
  next = this;
}
