// Engine: everything a behaviour may use, in one include.
#pragma once

#include "platform/Application.hpp"
#include "platform/Audio.hpp"
#include "platform/Camera.hpp"
#include "platform/Format.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Physics.hpp"
#include "platform/Primitive.hpp"
#include "platform/Random.hpp"
#include "platform/Settings.hpp"
#include "platform/Sprite.hpp"
#include "platform/Time.hpp"
#include "platform/Tween.hpp"
#include "platform/Ui.hpp"
#include "platform/World.hpp"
