/*
 * Colours the mesh material and the sprite, whichever the object has: red on press, black on
 * release. Release sets black whatever the colour was before.
 */
#include "presentation/PressTint.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "services/AudioManager.hpp"

namespace plv {

void PressTint::tint(Color c) {
  if (auto *mesh = gameObject()->GetComponent<MeshRenderer>())
    mesh->material.color = c;
  if (auto *view = gameObject()->GetComponent<SpriteRenderer>())
    view->color = c;
}

void PressTint::OnMouseDown() { tint(Color::Red()); }

void PressTint::OnMouseUp() { tint(Color::Black()); }

} // namespace plv
