#pragma once

#include "engine/scene/component.h"

// Components that older scenes carry, and that do nothing.
namespace rilobix {

class LoadingAndDownloadHandler : public Component {};
class ProjectCleaner : public Component {};
class DictationScript : public Component {};
class test : public Component {};

}  // namespace rilobix
