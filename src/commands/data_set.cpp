/*
 * Turns the device's factory-data flag into a set; only 1 gives Factory.
 */
#include "commands/data_set.h"

#include "transport/gateway.h"

namespace vrdx4 {

DataSet ChosenDataSet(const CVRDX4Control* device) {
    return GetUsesFactoryData(device) == 1 ? DataSet::Factory : DataSet::User;
}

}  // namespace vrdx4
