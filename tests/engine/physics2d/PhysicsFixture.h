/*
 * Gives each physics test a fresh world, reset time and a captured log, with helpers that place
 * simple bodies and advance the simulation. Tests usually build objects with Ball and Ground, call
 * Steps, and then look at positions or recorded events.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine::testing {

// A world with helpers to make bodies and run physics steps.
class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() {
    Time::Reset();
    previousSink_ = Log::SetSink([this](LogLevel, const std::string& m) { logged.push_back(m); });
  }
  // The sink writes into logged through this, so it must be replaced before the members are
  // destroyed. Anything logged while the world is torn down goes to the previous sink.
  ~PhysicsFixture() override { Log::SetSink(previousSink_); }

  PhysicsWorld2D& physics() { return world.service<PhysicsWorld2D>(); }

  GameObject* Ball(Vector2 at, float radius = 0.5f,
                   RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    GameObject* go = world.CreateGameObject("Ball");
    go->transform()->setPosition(at);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->setBodyType(type);
    go->AddComponent<CircleCollider2D>()->setRadius(radius);
    return go;
  }
  // A static box without a rigidbody.
  GameObject* Ground(Vector2 at, Vector2 size = {10, 1}) {
    GameObject* go = world.CreateGameObject("Ground");
    go->transform()->setPosition(at);
    go->AddComponent<BoxCollider2D>()->setSize(size);
    return go;
  }
  // Runs the physics alone at the fixed step; Frames runs whole world frames of 1/60 second
  // instead.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) physics().Step(Time::fixedDeltaTime);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(1.f / 60.f);
  }

  World world;
  std::vector<std::string> logged;

 private:
  Log::Sink previousSink_;
};

}  // namespace engine::testing
