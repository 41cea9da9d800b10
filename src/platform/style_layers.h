// The application's style in layers: a style that only adds to the one in
// force (the flat faces of the red colours, the compact controls) wraps it,
// once, and keeps what the layers under it add.
#pragma once

#include <functional>

class QStyle;

namespace platform {

// Whether the application's style, or a style it wraps, passes `is`.
bool ApplicationStyleHas(const std::function<bool(const QStyle*)>& is);

// Installs as the application's style the style that `wrap` makes over the
// style in force (which the new one then owns). Every control is polished
// again.
void WrapApplicationStyle(const std::function<QStyle*(QStyle* base)>& wrap);

}  // namespace platform
