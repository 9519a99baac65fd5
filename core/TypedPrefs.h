#pragma once
// Booleans, 3-vectors and colours in the preference store. A bool is the integer 1 or 0 and
// reads true only for 1; vectors and colours are JSON text ({"x","y","z"} and {"r","g","b","a"})
// whose numbers read back to the very same floats. Text that is not such JSON, or holds a
// number that is not finite, reads as the caller's default.

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/prefs/PreferenceStore.h"

namespace kb {

bool GetBool(const PreferenceStore& store, std::string_view key, bool def = false);
void SetBool(PreferenceStore& store, std::string_view key, bool value);

Vector3 GetVector3(const PreferenceStore& store, std::string_view key, Vector3 def = {});
void SetVector3(PreferenceStore& store, std::string_view key, Vector3 value);

Color GetColor(const PreferenceStore& store, std::string_view key, Color def);
void SetColor(PreferenceStore& store, std::string_view key, Color value);

// The JSON texts as stored, also used as the default text of a read.
std::string Vector3Json(Vector3 value);
std::string ColorJson(Color value);

}  // namespace kb
