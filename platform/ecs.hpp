#pragma once
// The game's entity-component-system: integer entities, one sparse-set pool per component
// type, filters cached by definition, and system groups sharing one context object.
//
// Contract the game relies on:
// - deleting an entity's last component deletes the entity;
// - while a filter is iterated, changes of its membership are deferred until the outermost
//   iteration of that filter ends, so an iteration visits exactly the members it began with;
// - adding a present component or reading an absent one is a programming error (asserts).

#include "platform/ecs/component_mask.hpp"
#include "platform/ecs/filter.hpp"
#include "platform/ecs/pool.hpp"
#include "platform/ecs/systems.hpp"
#include "platform/ecs/world.hpp"
