/*
 * Contact with an object tagged "Bullet" destroys that object; others pass.
 */
#include "player/Bulletdestroy.h"

using namespace rl;

void Bulletdestroy::OnContact(const Contact& contact) {
  if (contact.other && contact.other->tag == "Bullet") Destroy(contact.other);
}
