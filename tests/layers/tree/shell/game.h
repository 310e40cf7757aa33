// Part of the planted tree.
#pragma once
