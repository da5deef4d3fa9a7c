#pragma once

namespace game {

// A float as the double whose JSON text is the float's shortest decimal form: 0.1f is written
// as 0.1, not 0.10000000149011612, and reads back as the same float.
double JsonFloat(float value);

}  // namespace game
