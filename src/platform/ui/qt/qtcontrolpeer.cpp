#include "platform/ui/qt/qtcontrolpeer.h"

TQtControlPeer::~TQtControlPeer() { delete widget_; }
