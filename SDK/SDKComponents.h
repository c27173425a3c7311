#pragma once
// Makes the service layer's components known to templates and scenes by their type names.
void RegisterSDKComponents();
