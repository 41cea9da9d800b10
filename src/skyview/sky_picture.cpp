#include "skyview/sky_picture.h"

#include "platform/picture_box.h"
#include "toolbox/obj_info.h"

#include <QFrame>

namespace skyview {

SkyPicture DefaultToolboxSkyPicture() {
  toolbox::ObjInfo* box = toolbox::ObjInfo::Existing();
  if (box == nullptr || box->Picture1 == nullptr) return {};
  return {&box->Picture1->Surface(), QSizeF(box->Picture1->size())};
}

void HideToolboxIntroOutline() {
  toolbox::ObjInfo* box = toolbox::ObjInfo::Existing();
  if (box != nullptr && box->Shape1 != nullptr) box->Shape1->hide();
}

}  // namespace skyview
