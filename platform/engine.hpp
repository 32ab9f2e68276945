#pragma once
// The engine the game runs on: a retained scene graph with UI controls, a frame loop and its
// services. Frontends (headless, SDL) feed input and draw the same tree.

#include "platform/engine/controls.hpp"
#include "platform/engine/looks.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/motion.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_loading.hpp"
