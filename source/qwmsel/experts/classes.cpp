/*
 * Lists three stream-expert classes under their broker names; startUp in qwmsel/classes.cpp
 * enrolls these rows after the interfaces, and shutDown withdraws them first.
 */
#include "qwmsel/experts/classes.h"

#include "qwmsel/experts/tStreamExpert.h"

namespace nQWMSEL200 {

namespace {

using nQWOBK100::registration;

const nQWOBK100::tRegistration kExpertClasses[] = {
    registration<tStreamExpert>("nQWMSEL200::tStreamExpert"),
    registration<tStreamExpertControlProvider>("nQWMSEL200::tStreamExpertControlProvider"),
    registration<tInputScalingExpert>("nQWMSEL200::tInputScalingExpert"),
};

}  // namespace

[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> expertClasses() {
  return kExpertClasses;
}

}  // namespace nQWMSEL200
