#include "game/editor/ScaleBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/Text.h"

std::string ScaleBox::Format(float v) {
  // Halves round away from zero, as the format this text follows does.
  double r = std::round(static_cast<double>(v) * 10.0) / 10.0;
  if (r == 0) r = 0;  // no "-0.0x"
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1fx", r);
  return buf;
}

void ScaleBox::Start() { SetValue(1); }

void ScaleBox::SetValue(float v) {
  value = v;
  if (eng::Text* t = text.Get()) t->SetText(Format(v));
  if (valueChangeListener) valueChangeListener();
}

void ScaleBox::Increase() { SetValue(std::min(max, value + step)); }

void ScaleBox::Decrease() { SetValue(std::max(min, value - step)); }
