/*
 * Supplies the toolbox's horizon picture for sky drawing and passes on the request to hide the
 * intro outline.
 */
#include "skyview/sky_picture.h"

#include "platform/picture_box.h"
#include "toolbox/toolbox_access.h"

#include <QFrame>
#include <QPointer>

namespace skyview {

SkyPicture DefaultToolboxSkyPicture() {
  platform::PictureBox* picture = toolbox::Picture(toolbox::ToolboxPicture::HorizonView);
  if (picture == nullptr) return {};
  // QPointer turns null once the box is destroyed, so a late repaint request does nothing.
  return {&picture->Surface(), QSizeF(picture->size()), [box = QPointer<platform::PictureBox>(picture)] {
            if (box != nullptr) box->update();
          }};
}

void HideToolboxIntroOutline() {
  toolbox::HideIntroOutline();
}

}  // namespace skyview
