/*
 * Plays the hit sound where the bullet struck and records nothing.
 */
#include "player/Hit_Normal.h"

using namespace rl;

void Hit_Normal::OnHit(const RaycastHit& hit, AS_Bullet&) { AddAudio(hit.point); }
