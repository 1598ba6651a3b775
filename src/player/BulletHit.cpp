/*
 * Destroys whatever touches this object if its tag is "Bullet".
 */
#include "player/BulletHit.h"

using namespace rl;

void BulletHit::OnContact(const Contact& contact) {
  if (contact.other && contact.other->tag == "Bullet") Destroy(contact.other);
}
