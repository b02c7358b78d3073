#pragma once

namespace App {

/// The addresses and names of the deployment, the served remote values, and the local server's faults.
void DeclareWebSettings();
/// Fills in the Deployment. Starts the local server, until the application shuts down, if an address was not given.
void ConnectWebServices();

}  // namespace App
