// Everything a program written on the dialog framework includes.
#pragma once

#include "platform/framework/cmd_target.h"
#include "platform/framework/dialog.h"
#include "platform/framework/font.h"
#include "platform/framework/menu.h"
#include "platform/framework/message_map.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd.h"
#include "platform/win/gdi.h"
#include "platform/win/help.h"
#include "platform/win/styles.h"
#include "platform/win/system.h"
#include "platform/win/types.h"
#include "platform/win/window.h"
